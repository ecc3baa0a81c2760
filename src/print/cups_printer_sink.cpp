#include "print/cups_printer_sink.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "pdf/job_pdf.h"
#include "print/cups_connection.h"
#include "print/pdf_printer_sink.h"
#include "print/print_log.h"
#include "print/printer_io.h"
#include "platform/jumps.h"

namespace recordia {

namespace {

// The bytes go to the server in pieces of this size.
constexpr std::size_t kChunk = 1 << 16;

// The job's options, freed with it.
struct JobOptions {
  int count = 0;
  cups_option_t* list = nullptr;
  ~JobOptions() { cupsFreeOptions(count, list); }
  void add(const char* name, const std::string& value) {
    count = cupsAddOption(name, value.c_str(), count, &list);
  }
};

struct Dest {
  cups_dest_t* dest = nullptr;
  ~Dest() {
    if (dest) cupsFreeDests(1, dest);
  }
};

}  // namespace

std::string plain_paper_name() {
  const char* paper = std::getenv("RECORDIA_PAPER");
  return paper != nullptr && *paper != '\0' ? paper : "Letter";
}

CupsPrinterSink::CupsPrinterSink(std::string queue, std::optional<SheetChoice> sheet,
                                 int timeout_ms)
    : queue_(std::move(queue)), sheet_(sheet), timeout_ms_(timeout_ms) {}

void CupsPrinterSink::begin_job() {
  job_ = PrinterJob{};
  receipt_ = {};
  description_ = {};
}

void CupsPrinterSink::fail(int number, std::string reason) {
  // Stored before the throw, since the exception carries only the number.
  receipt_.detail = std::move(reason);
  throw BasicError{number};
}

void CupsPrinterSink::end_job() {
  PrinterJob job = std::move(job_);
  job_ = PrinterJob{};
  if (job.bytes.empty()) return;
  receipt_.where = queue_.empty() ? "default queue" : "queue " + queue_;

  CupsConnection connection(timeout_ms_);
  http_t* http = connection.http();
  if (http == nullptr)
    fail(connection.timed_out() ? kNoAnswer : kIoFault,
         "cannot reach the print server " + connection.server() + ": " + connection.problem());
  Dest dest;
  dest.dest = cupsGetNamedDest(http, queue_.empty() ? nullptr : queue_.c_str(), nullptr);
  if (dest.dest == nullptr) {
    const bool no_default = queue_.empty() && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
    fail(cups_error_number(cupsLastError(), connection.timed_out()),
         no_default ? "the print server " + connection.server() + " has no default queue"
                    : cups_last_reason());
  }
  const CupsQueue queue = cups_queue_of(*dest.dest);
  receipt_.where = "queue " + queue.name;

  // What the queue is sent: a queue with a driver gets PDF, one without the printer's codes.
  std::string document;
  const char* format = CUPS_FORMAT_RAW;
  const bool on_sheet = !queue.raw && sheet_ && !job.label_starts.empty();
  if (queue.raw) {
    if (sheet_ && !job.label_starts.empty())
      note_print_job("no label sheet: queue " + queue.name + " has no driver and takes the printer's own codes");
    document = std::move(job.bytes);
  } else {
    std::optional<std::string> pdf;
    try {
      pdf = render_job_pdf(job, sheet_ ? &*sheet_ : nullptr);
    } catch (const std::exception& error) {
      fail(kIoFault, std::string("the PDF could not be drawn: ") + error.what());
    }
    if (!pdf) {
      receipt_.where.clear();  // only paper feeds: nothing to draw, no job
      return;
    }
    receipt_.pages = pdf_page_count(*pdf);
    document = std::move(*pdf);
    format = CUPS_FORMAT_PDF;
  }

  JobOptions options;
  options.add("media", cups_media_name(on_sheet ? std::string(sheet_->sheet->paper)
                                                : plain_paper_name()));
  if (!queue.raw) options.add("print-scaling", on_sheet ? "none" : "fit");
  const std::string title =
      printout_title(description_, static_cast<int>(job.label_starts.size()));
  const int job_id =
      cupsCreateJob(http, queue.name.c_str(), title.c_str(), options.count, options.list);
  if (job_id == 0) {
    const ipp_status_t status = cupsLastError();
    std::string reason = cups_last_reason();
    if (!connection.timed_out()) {
      const std::string message = cups_queue_state_message(http, queue.name);
      if (!message.empty() && reason.find(message) == std::string::npos) reason += " (" + message + ")";
    }
    fail(cups_error_number(status, connection.timed_out()), reason);
  }
  receipt_.where += ", job " + std::to_string(job_id);

  bool sent = cupsStartDocument(http, queue.name.c_str(), job_id, title.c_str(), format, 1) ==
              HTTP_STATUS_CONTINUE;
  for (std::size_t at = 0; sent && at < document.size(); at += kChunk) {
    const std::size_t n = std::min(kChunk, document.size() - at);
    sent = cupsWriteRequestData(http, document.data() + at, n) == HTTP_STATUS_CONTINUE;
  }
  const ipp_status_t finished = cupsFinishDocument(http, queue.name.c_str());
  if (!sent || finished > IPP_STATUS_OK_EVENTS_COMPLETE) {
    const ipp_status_t status = finished > IPP_STATUS_OK_EVENTS_COMPLETE ? finished : cupsLastError();
    std::string reason = cups_last_reason();
    if (!connection.timed_out()) cupsCancelJob2(http, queue.name.c_str(), job_id, 0);
    fail(cups_error_number(status, connection.timed_out()), reason);
  }
  if (queue.stopped) {
    receipt_.warning = "queue " + queue.name + " is stopped; the job waits until it is started";
    const std::string message = cups_queue_state_message(http, queue.name);
    if (!message.empty()) receipt_.warning += " (" + message + ")";
  }
}

}  // namespace recordia
