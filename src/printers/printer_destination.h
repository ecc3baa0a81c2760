// The printer destination named by the setting RECORDIA_PRINTER, one job per printout:
//   PATH           a file or device, appended to and closed at the end of each printout;
//   |COMMAND       each printout piped to a run of COMMAND (by /bin/sh), e.g. "|lp -o raw";
//   pdf:PATH.pdf   each printout rendered as a PDF file of its own, PATH-0001.pdf, ...;
//   pdf|COMMAND    each printout rendered as PDF and piped to COMMAND, e.g. "pdf|lp";
//   cups:QUEUE     each printout a job of the print system's queue (cups: the default one).
// Without the setting, the file LPT1.PRN in the current directory. RECORDIA_LABEL_SHEET=NAME
// draws the labels of a PDF printout onto label sheets from the cell after the last one used
// (NAME@N: from cell N); RECORDIA_PAPER and RECORDIA_MARGIN give the paper of plain pages.
// Every printout of the program gets its line in the print log (printers/print_log.h).
//
// Failures become printer error numbers: a write that cannot complete in time 24, a closed
// pipe 57, a full disk 27 (the destination takes no more output, as a printer out of paper),
// any other write fault 57; a destination that cannot be opened 76 (missing directory),
// 70 (no permission) or 68 (device unavailable); a FIFO with no reader 24 once the time is up;
// a command that cannot start, exits with a status other than 0 or is killed 57, one that
// takes nothing for the time-out 24 (and its process group is ended). A path that the guard
// of data files (PrinterFileGuard) refuses is refused with 64 before anything is written.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/printer_port.h"
#include "printers/command_job.h"
#include "printers/job_description.h"
#include "printers/job_receipt.h"
#include "printers/logged_printer_sink.h"
#include "printers/pdf_printer_sink.h"

namespace recordia {

constexpr const char* kDefaultPrinterFile = "LPT1.PRN";

// What keeps printer bytes out of the files of data files (a record file, its settings, field
// names, count, safety copy, journal, RCPR.DAT): a file destination asks it before it opens
// its path, and again once the file is open. The caller that knows data files gives it
// (app/modes/printer_file_guard.h); a check left empty refuses nothing.
struct PrinterFileGuard {
  // Whether path names a file of a data file, by its own name or the names a link gives it.
  std::function<bool(FileSystem& fs, const std::string& path)> is_file_of_a_data_file;
  // Whether the open file (its status) is, by any name, one of the files of the data file of
  // DOS-style name data_file.
  std::function<bool(FileSystem& fs, const FileStatus& file, std::string_view data_file)>
      is_one_of_the_files_of;
};

// A file, device or FIFO, opened for append at the first write of a job and closed at its
// end, so that another program sees whole jobs. A failed write closes it. A path the guard
// refuses, and a file it refuses once opened (one the open made is removed again), is error
// 64 with nothing written.
class PathPrinterSink : public ReceiptSink {
 public:
  explicit PathPrinterSink(std::string path, int timeout_ms = kPrinterTimeoutMs,
                           FileSystem& fs = posix_file_system(), PrinterFileGuard guard = {});
  ~PathPrinterSink() override;
  PathPrinterSink(const PathPrinterSink&) = delete;
  PathPrinterSink& operator=(const PathPrinterSink&) = delete;

  void begin_job() override {
    receipt_ = {};
    data_file_.clear();
  }
  // Keeps the printout's data file, whose files the destination must not be.
  void describe_job(const JobDescription& description) override {
    data_file_ = description.data_file;
  }
  void write(std::string_view bytes) override;
  void end_job() override;

 private:
  void open_destination();
  void close_destination();
  // Writes what is held for a regular file. Raises BasicError.
  void flush_held();

  FileSystem& fs_;
  std::string path_;
  int timeout_ms_;
  PrinterFileGuard guard_;
  std::string data_file_;  // the DOS-style name of the printout's data file (empty: none)
  int fd_ = -1;
  // A regular file takes a job's bytes in writes of up to kHeldBytes (a print run of labels
  // is then a few writes, not one a label); a device or a named pipe takes each piece at
  // once, as a printer prints it.
  static constexpr std::size_t kHeldBytes = 1 << 16;
  bool regular_ = false;
  std::string held_;
};

// Each job is one run of the command: started at the job's first byte, its bytes streamed,
// its input closed at the job's end and its exit status checked. Its receipt holds what the
// command wrote.
class PipePrinterSink : public ReceiptSink {
 public:
  explicit PipePrinterSink(std::string command, int timeout_ms = kPrinterTimeoutMs);

  void begin_job() override {
    job_.reset();
    receipt_ = {};
  }
  void write(std::string_view bytes) override;
  void end_job() override;

 private:
  std::string command_;
  int timeout_ms_;
  std::unique_ptr<CommandJob> job_;
};

// What a PDF destination draws on: the paper of plain pages, and the folder that keeps the
// position of label sheets (empty: kept for the run only).
struct PdfPageSettings {
  PaperSetting paper;
  std::string positions_folder;
};

// The sink for a RECORDIA_PRINTER setting (empty: the default file) and an optional label
// sheet setting (empty: none); a file destination follows guard. Opening is deferred to the first
// write, so a missing printer is reported when something is printed. Returns nothing and sets
// problem for a pdf: without a file name, a pipe without a command, a sheet setting that names no
// known sheet, or one given with a destination that is not PDF or a print queue.
std::unique_ptr<PrinterSink> make_printer_sink(
    const std::string& setting, const std::string& sheet_setting, std::string& problem,
    int timeout_ms = kPrinterTimeoutMs, const PdfPageSettings& pages = {},
    FileSystem& fs = posix_file_system(), const PrinterFileGuard& guard = {});
// The sink of the settings RECORDIA_PRINTER and RECORDIA_LABEL_SHEET in the environment, as
// make_printer_sink makes it with guard, on the paper of the environment (RECORDIA_PAPER, the
// system's paper, ...) with sheet positions in the user's state folder, its jobs logged to
// print_log_path(). Returns nothing and sets problem as make_printer_sink does, and for a
// paper or margin setting not understood.
std::unique_ptr<LoggedPrinterSink> printer_sink_from_environment(std::string& problem,
                                                                 const PrinterFileGuard& guard);
// The same without a label sheet.
std::unique_ptr<PrinterSink> make_printer_sink(const std::string& setting,
                                               int timeout_ms = kPrinterTimeoutMs,
                                               const PrinterFileGuard& guard = {});

}  // namespace recordia
