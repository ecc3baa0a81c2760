#include "printers/cups_printer_sink.h"

#include <algorithm>

#include "platform/jumps.h"
#include "platform/print_job_notes.h"
#include "printers/cups_library.h"
#include "printers/print_log.h"
#include "printers/printer_io.h"

namespace recordia {

namespace {

// The job's options, freed with it.
struct JobOptions {
  int count = 0;
  cups_option_t* list = nullptr;
  ~JobOptions() { cups().cupsFreeOptions(count, list); }
  void add(const char* name, const std::string& value) {
    count = cups().cupsAddOption(name, value.c_str(), count, &list);
  }
};

}  // namespace

CupsPrinterSink::CupsPrinterSink(std::string queue, std::optional<SheetChoice> sheet,
                                 int timeout_ms, PaperSetting paper, SheetPositions positions)
    : PdfPrinterSink(PdfOutput{}, sheet, timeout_ms, std::move(paper), std::move(positions)),
      queue_(std::move(queue)) {}

void CupsPrinterSink::fail(int number, std::string reason) {
  receipt_.detail = std::move(reason);
  throw BasicError{number};
}

void CupsPrinterSink::end_job() {
  const SpooledJob job = take_job();
  // The job's connection and description last as long as this call.
  struct Done {
    CupsPrinterSink& sink;
    ~Done() {
      sink.sending_ = {};
      sink.description_ = {};
    }
  } done{*this};
  if (job.size() == 0) return;
  receipt_.where = queue_.empty() ? "default queue" : "queue " + queue_;

  CupsConnection connection(timeout_ms());
  if (connection.http() == nullptr)
    fail(connection.timed_out() ? kNoAnswer : kIoFault,
         "cannot reach the print server " + connection.server() + ": " + connection.problem());
  std::string reason;
  int number = 0;
  const std::optional<CupsQueue> queue = cups_find_queue(connection, queue_, &reason, &number);
  if (!queue) fail(number, reason);
  const std::size_t counted =
      description_.kind == PrintoutKind::EnvelopeInserts ? job.plain_marks() : job.labels();
  sending_ = Sending{&connection, *queue, static_cast<int>(counted)};
  receipt_.where = "queue " + sending_.queue.name;

  if (sending_.queue.raw) {
    // A queue without a driver: the printer's own codes, on the paper.
    if (sheet() && job.labels() > 0) {
      const std::string why =
          "queue " + sending_.queue.name + " has no driver and takes the printer's own codes";
      note_print_job("no label sheet: " + why);
      show_printout_notice("Queue " + sending_.queue.name +
                           " has no driver: labels printed as continuous forms, no sheet");
    }
    send([&job](
             const std::function<bool(std::string_view)>& piece) { return job.read_bytes(piece); },
         CUPS_FORMAT_RAW, cups_media_name(paper().paper.width, paper().paper.height), nullptr);
    return;
  }
  render_and_deliver(job);
  if (receipt_.pages == 0) receipt_.where.clear();  // only paper feeds: nothing drawn, no job
}

void CupsPrinterSink::deliver(SpoolFile& pdf, const RenderedPrintout& rendered) {
  const bool on_sheet = rendered.labels_on_sheet > 0 && sheet();
  const std::string media =
      on_sheet ? cups_media_name(sheet()->sheet->page_width, sheet()->sheet->page_height)
               : cups_media_name(paper().paper.width, paper().paper.height);
  send(
      [&pdf](const std::function<bool(std::string_view)>& piece) { return pdf.read_pieces(piece); },
      CUPS_FORMAT_PDF, media, on_sheet ? "none" : "fit");
}

void CupsPrinterSink::send(const DocumentPieces& read_pieces, const char* format,
                           const std::string& media, const char* scaling) {
  CupsConnection& connection = *sending_.connection;
  http_t* http = connection.http();
  const CupsQueue& queue = sending_.queue;
  JobOptions options;
  options.add("media", media);
  if (scaling != nullptr) options.add("print-scaling", scaling);
  const std::string title = printout_title(description_, sending_.labels);
  connection.begin_wait();
  const int job_id =
      cups().cupsCreateJob(http, queue.name.c_str(), title.c_str(), options.count, options.list);
  if (job_id == 0 || connection.gave_up()) {
    const ipp_status_t status = cups().cupsLastError();
    std::string reason = cups_failure_reason(connection);
    if (!connection.gave_up()) {
      const std::string message = cups_queue_state_message(connection, queue.name);
      if (!message.empty() && reason.find(message) == std::string::npos)
        reason += " (" + message + ")";
    }
    fail(cups_error_number(status, connection.gave_up()), reason);
  }
  receipt_.where += ", job " + std::to_string(job_id);

  connection.begin_wait();
  bool sent = cups().cupsStartDocument(http, queue.name.c_str(), job_id, title.c_str(), format,
                                       1) == HTTP_STATUS_CONTINUE;
  if (sent && !connection.gave_up()) {
    const int read_error = read_pieces([&](std::string_view piece) {
      connection.begin_wait();
      sent =
          cups().cupsWriteRequestData(http, piece.data(), piece.size()) == HTTP_STATUS_CONTINUE &&
          !connection.gave_up();
      return sent;
    });
    if (read_error != 0) sent = false;
  }
  ipp_status_t finished = IPP_STATUS_ERROR_INTERNAL;
  if (!connection.gave_up()) {
    connection.begin_wait();
    finished = cups().cupsFinishDocument(http, queue.name.c_str());
  }
  if (!sent || finished > IPP_STATUS_OK_EVENTS_COMPLETE || connection.gave_up()) {
    const ipp_status_t status =
        finished > IPP_STATUS_OK_EVENTS_COMPLETE ? finished : cups().cupsLastError();
    const std::string reason = cups_failure_reason(connection);
    if (!connection.gave_up()) {
      connection.begin_wait();
      cups().cupsCancelJob2(http, queue.name.c_str(), job_id, 0);
    }
    fail(cups_error_number(status, connection.gave_up()), reason);
  }
  if (queue.stopped) {
    receipt_.warning = "queue " + queue.name + " is stopped; the job waits until it is started";
    const std::string message = cups_queue_state_message(connection, queue.name);
    if (!message.empty()) receipt_.warning += " (" + message + ")";
  }
}

}  // namespace recordia
