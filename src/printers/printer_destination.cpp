#include "printers/printer_destination.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/jumps.h"
#include "platform/print_job_notes.h"
#include "platform/state_folder.h"
#include "printers/cups_printer_sink.h"
#include "printers/printer_io.h"

namespace recordia {

namespace {

constexpr int kBadFileName = 64;

// How often a FIFO without a reader is tried again while the time-out runs.
constexpr int kReopenIntervalMs = 50;

std::int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void sleep_ms(int ms) {
  timespec ts{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

bool is_fifo(FileSystem& fs, const std::string& path) {
  FileStatus st;
  return fs.status_of(path, st) == 0 && st.kind == FileKind::fifo;
}

}  // namespace

PathPrinterSink::PathPrinterSink(std::string path, int timeout_ms, FileSystem& fs,
                                 PrinterFileGuard guard)
    : fs_(fs), path_(std::move(path)), timeout_ms_(timeout_ms), guard_(std::move(guard)) {}

PathPrinterSink::~PathPrinterSink() {
  // What a job left held still reaches the file; a failure has no one to be told to.
  if (fd_ >= 0 && !held_.empty()) write_all(fs_, fd_, held_, timeout_ms_);
  close_destination();
}

void PathPrinterSink::close_destination() {
  if (fd_ >= 0) fs_.close(fd_);
  fd_ = -1;
  held_.clear();
}

void PathPrinterSink::open_destination() {
  // Printer bytes never go into a record file, settings or count file, safety copy or journal
  // (RECORDIA_PRINTER=NAME, a slip for NAME.PRN): bad file name, nothing written.
  if (guard_.is_file_of_a_data_file && guard_.is_file_of_a_data_file(fs_, path_))
    throw BasicError{kBadFileName};
  const unsigned flags = kOpenWrite | kOpenCreate | kOpenAppend | kOpenNonBlock;
  const std::int64_t deadline = now_ms() + timeout_ms_;
  for (;;) {
    FileStatus before;
    const bool existed = fs_.status_of(path_, before) == 0;
    fd_ = fs_.open(path_, flags, 0644);
    if (fd_ >= 0) {
      FileStatus st;
      const bool known = fs_.status(fd_, st) == 0;
      regular_ = known && st.kind == FileKind::regular;
      // The file opened, whatever name led to it, is no file of the printout's data file
      // (an append-only open changes nothing of it). One that the open made (through a link
      // to a safety copy not made yet, say) is taken away again: an empty safety copy would
      // be restored over the records.
      if (known && !data_file_.empty() && guard_.is_one_of_the_files_of &&
          guard_.is_one_of_the_files_of(fs_, st, data_file_)) {
        std::string made;
        if (!existed && fs_.real_path(path_, made) == 0) fs_.remove(made);
        close_destination();
        throw BasicError{kBadFileName};
      }
      return;
    }
    const int err = -fd_;
    fd_ = -1;
    // A FIFO nobody reads yet: the printer has not answered; it may still come.
    if (err == ENXIO && is_fifo(fs_, path_)) {
      const std::int64_t left = deadline - now_ms();
      if (left <= 0) throw BasicError{kNoAnswer};
      sleep_ms(static_cast<int>(left < kReopenIntervalMs ? left : kReopenIntervalMs));
      continue;
    }
    receipt_.detail = std::strerror(err);
    throw BasicError{open_error_number(err)};
  }
}

void PathPrinterSink::write(std::string_view bytes) {
  if (bytes.empty()) return;
  receipt_.where = file_place(path_);
  if (fd_ < 0) open_destination();
  held_.append(bytes);
  if (!regular_ || held_.size() >= kHeldBytes) flush_held();
}

void PathPrinterSink::flush_held() {
  if (held_.empty()) return;
  const int error = write_all(fs_, fd_, held_, timeout_ms_);
  held_.clear();
  if (error != 0) {
    receipt_.detail = error == kNoAnswer ? "it took nothing in time" : std::strerror(errno);
    close_destination();
    throw BasicError{error};
  }
}

void PathPrinterSink::end_job() {
  if (fd_ >= 0) flush_held();
  close_destination();
}

PipePrinterSink::PipePrinterSink(std::string command, int timeout_ms)
    : command_(std::move(command)), timeout_ms_(timeout_ms) {}

void PipePrinterSink::write(std::string_view bytes) {
  if (bytes.empty()) return;
  receipt_.where = "command '" + command_ + "'";
  try {
    if (!job_) job_ = std::make_unique<CommandJob>(command_, timeout_ms_);
    job_->write(bytes);
  } catch (const BasicError& error) {
    receipt_.detail = command_failure_text(job_.get(), error.number);
    job_.reset();
    throw;
  }
}

void PipePrinterSink::end_job() {
  if (!job_) return;
  std::unique_ptr<CommandJob> job = std::move(job_);
  try {
    job->finish();
  } catch (const BasicError& error) {
    receipt_.detail = command_failure_text(job.get(), error.number);
    throw;
  }
  receipt_.detail = job->output();
}

std::unique_ptr<PrinterSink> make_printer_sink(const std::string& setting,
                                               const std::string& sheet_setting,
                                               std::string& problem, int timeout_ms,
                                               const PdfPageSettings& pages, FileSystem& fs,
                                               const PrinterFileGuard& guard) {
  const bool pdf_file = setting.rfind("pdf:", 0) == 0;
  const bool pdf_pipe = setting.rfind("pdf|", 0) == 0;
  const bool queue = setting.rfind("cups:", 0) == 0;
  std::optional<SheetChoice> sheet;
  if (!sheet_setting.empty()) {
    sheet = parse_sheet_choice(sheet_setting, problem);
    if (!sheet) return nullptr;
    if (!pdf_file && !pdf_pipe && !queue) {
      problem =
          "RECORDIA_LABEL_SHEET needs a PDF printer: RECORDIA_PRINTER='pdf:FILE.pdf', "
          "RECORDIA_PRINTER='pdf|COMMAND' or RECORDIA_PRINTER=cups:QUEUE";
      return nullptr;
    }
  }
  if (queue)
    return std::make_unique<CupsPrinterSink>(setting.substr(5), sheet, timeout_ms, pages.paper,
                                             SheetPositions(pages.positions_folder));
  if (pdf_file) {
    if (setting.size() == 4) {
      problem = "RECORDIA_PRINTER='pdf:' needs a file name, for example pdf:LABELS.pdf";
      return nullptr;
    }
    return std::make_unique<PdfPrinterSink>(PdfOutput{setting.substr(4), ""}, sheet, timeout_ms,
                                            pages.paper, SheetPositions(pages.positions_folder, fs),
                                            fs);
  }
  // A pipe with no command would lose every printout without a word.
  const bool pipe = !setting.empty() && setting[0] == '|';
  if ((pdf_pipe || pipe) && setting.find_first_not_of(' ', pdf_pipe ? 4 : 1) == std::string::npos) {
    problem = std::string("RECORDIA_PRINTER='") + setting + "' needs a command, for example " +
              (pdf_pipe ? "pdf|lp" : "|lp -o raw");
    return nullptr;
  }
  if (pdf_pipe)
    return std::make_unique<PdfPrinterSink>(PdfOutput{"", setting.substr(4)}, sheet, timeout_ms,
                                            pages.paper, SheetPositions(pages.positions_folder, fs),
                                            fs);
  if (pipe) return std::make_unique<PipePrinterSink>(setting.substr(1), timeout_ms);
  return std::make_unique<PathPrinterSink>(setting.empty() ? kDefaultPrinterFile : setting,
                                           timeout_ms, fs, guard);
}

std::unique_ptr<LoggedPrinterSink> printer_sink_from_environment(std::string& problem,
                                                                 const PrinterFileGuard& guard) {
  const char* printer = std::getenv("RECORDIA_PRINTER");
  const char* sheet = std::getenv("RECORDIA_LABEL_SHEET");
  std::string warning;
  const std::optional<PaperSetting> paper = paper_setting_from_environment(problem, &warning);
  if (!paper) return nullptr;
  // Shown with the notices of the printouts, once the screen is up.
  if (!warning.empty()) show_printout_notice(warning);
  std::unique_ptr<PrinterSink> sink = make_printer_sink(
      printer ? printer : "", sheet ? sheet : "", problem, kPrinterTimeoutMs,
      PdfPageSettings{*paper, recordia_state_folder()}, posix_file_system(), guard);
  if (!sink) return nullptr;
  return std::make_unique<LoggedPrinterSink>(std::move(sink), print_log_path());
}

std::unique_ptr<PrinterSink> make_printer_sink(const std::string& setting, int timeout_ms,
                                               const PrinterFileGuard& guard) {
  std::string problem;
  return make_printer_sink(setting, "", problem, timeout_ms, {}, posix_file_system(), guard);
}

}  // namespace recordia
