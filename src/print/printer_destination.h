// The printer destination named by the setting RECORDIA_PRINTER: a file or device path,
// appended to, or "|command", a pipe to a command run by /bin/sh. Without the setting, the
// file LPT1.PRN in the current directory.
//
// Failures become printer error numbers: a write that cannot complete in time 24, a closed
// pipe 57, a full disk 27 (the destination takes no more output, as a printer out of paper),
// any other write fault 57; a destination that cannot be opened 76 (missing directory),
// 70 (no permission) or 68 (device unavailable); a FIFO with no reader 24 once the time is up.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

#include "shell/console/printer_port.h"

namespace recordia {

constexpr const char* kDefaultPrinterFile = "LPT1.PRN";
// How long a printer may take to accept bytes before it counts as not answering.
constexpr int kPrinterTimeoutMs = 10000;

// A file, device or FIFO, opened for append at the first write and kept open. A failed write
// closes it, so the next printout opens it again.
class PathPrinterSink : public PrinterSink {
 public:
  explicit PathPrinterSink(std::string path, int timeout_ms = kPrinterTimeoutMs);
  ~PathPrinterSink() override;
  PathPrinterSink(const PathPrinterSink&) = delete;
  PathPrinterSink& operator=(const PathPrinterSink&) = delete;

  void write(std::string_view bytes) override;

 private:
  void open_destination();

  std::string path_;
  int timeout_ms_;
  int fd_ = -1;
};

// A pipe to "/bin/sh -c command", started at the first write; the command's output goes to
// /dev/null so that it cannot disturb the screen. When the command has gone (a closed pipe),
// the next printout starts it again. The destructor closes the pipe and waits for the command.
class PipePrinterSink : public PrinterSink {
 public:
  explicit PipePrinterSink(std::string command, int timeout_ms = kPrinterTimeoutMs);
  ~PipePrinterSink() override;
  PipePrinterSink(const PipePrinterSink&) = delete;
  PipePrinterSink& operator=(const PipePrinterSink&) = delete;

  void write(std::string_view bytes) override;

 private:
  void start();
  void stop();

  std::string command_;
  int timeout_ms_;
  int fd_ = -1;
  pid_t child_ = -1;
};

// The sink for a setting (empty: the default file). Opening is deferred to the first write,
// so a missing printer is reported when something is printed.
std::unique_ptr<PrinterSink> make_printer_sink(const std::string& setting,
                                               int timeout_ms = kPrinterTimeoutMs);

}  // namespace recordia
