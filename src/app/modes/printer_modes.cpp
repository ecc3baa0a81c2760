#include "app/modes/printer_modes.h"

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/modes/printer_file_guard.h"
#include "platform/jumps.h"
#include "platform/print_job_notes.h"
#include "printers/cups_connection.h"
#include "printers/cups_library.h"
#include "printers/job_description.h"
#include "printers/printer_destination.h"
#include "printers/printer_io.h"

namespace recordia {

namespace {

constexpr int kPageLines = 66;
constexpr int kTimeoutMs = 10000;

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width)
    text.append(width - text.size(), ' ');
  else
    text += ' ';
  return text;
}

}  // namespace

int printers_mode() {
  CupsConnection connection(kTimeoutMs);
  if (connection.http() == nullptr) {
    std::fprintf(stderr, "recordia: cannot reach the print server %s: %s\n",
                 connection.server().c_str(), connection.problem().c_str());
    return 1;
  }
  const auto failed = [&connection](const std::string& reason) {
    std::fprintf(stderr, "recordia: the print server %s: %s\n", connection.server().c_str(),
                 reason.c_str());
    return 1;
  };
  std::string reason;
  int number = 0;
  const std::optional<std::vector<std::string>> names =
      cups_queue_names(connection, &reason, &number);
  if (!names) return failed(reason);
  if (names->empty()) {
    std::printf("The print server %s has no queues.\n", connection.server().c_str());
    return 0;
  }
  const std::string default_queue = cups_default_queue(connection);
  if (connection.gave_up()) return failed(connection.gave_up_reason());
  std::string text = padded("QUEUE", 20) + padded("STATE", 29) + padded("MEDIA", 22) + "SENT AS\n";
  for (const std::string& name : *names) {
    const std::optional<CupsQueue> queue = cups_find_queue(connection, name, &reason, &number);
    if (!queue) return failed(reason);
    std::string line = padded(queue->name + (queue->name == default_queue ? " *" : ""), 20) +
                       padded(cups_queue_state_text(*queue), 29) + padded(queue->media, 22) +
                       (queue->raw ? "printer codes" : "PDF");
    // Why a queue is stopped or rejects jobs, as it was said when it was set so.
    if ((queue->stopped || !queue->accepting) && !queue->state_message.empty())
      line += "  (" + queue->state_message + ")";
    text += line + "\n";
  }
  text +=
      "* the default queue (RECORDIA_PRINTER=cups:); RECORDIA_PRINTER=cups:QUEUE prints on QUEUE\n";
  std::fputs(text.c_str(), stdout);
  return 0;
}

void print_test_page(PrinterPort& port, const std::string& destination) {
  int lines = 0;
  const auto line = [&](const std::string& text) {
    port.print_text(text);
    // A line of 80 columns has ended itself; an empty one still moves the paper.
    if (text.empty() || port.column() != 1) port.new_line();
    ++lines;
  };
  line("RECORDIA-PRO printer test page");
  line("Printed to: " + destination);
  line("");
  std::string ruler;
  for (int i = 1; i <= 80; ++i) ruler += static_cast<char>('0' + i % 10);
  line(ruler);
  std::string characters;
  for (int c = 32; c < 127; ++c) characters += static_cast<char>(c);
  line(characters.substr(0, 80));
  line(characters.substr(80));
  port.advance_lines(kPageLines - lines);
}

int print_test_mode() {
  ::signal(SIGPIPE, SIG_IGN);  // a printer pipe that closes is an error, not an end
  std::string problem;
  const std::unique_ptr<LoggedPrinterSink> sink =
      printer_sink_from_environment(problem, data_file_guard());
  if (!sink) {
    std::fprintf(stderr, "recordia: %s\n", problem.c_str());
    return 2;
  }
  const char* setting = std::getenv("RECORDIA_PRINTER");
  const std::string destination =
      setting != nullptr && *setting != '\0' ? setting : kDefaultPrinterFile;
  std::printf("Printing a test page to RECORDIA_PRINTER=%s\n", destination.c_str());
  PrinterPort port(*sink);
  int error = 0;
  try {
    Printout printout(port, {"", PrintoutKind::TestPage});
    print_test_page(port, destination);
    printout.finish();
  } catch (const BasicError& failure) {
    error = failure.number;
  }
  const PrintLogEntry& entry = sink->last_entry();
  const std::string where = entry.where.empty() ? "nothing was sent" : entry.where;
  if (error != 0)
    std::printf("Not printed: Error %d, %s: %s\n", error, printer_error_meaning(error),
                where.c_str());
  else if (!entry.warning.empty())
    std::printf("Taken, not printed yet: %s (%s)\n", where.c_str(), entry.what.c_str());
  else
    std::printf("Printed: %s (%s)\n", where.c_str(), entry.what.c_str());
  if (!entry.detail.empty())
    std::printf("%s %s\n", error == 0 ? "The destination said:" : "The destination's reason:",
                entry.detail.c_str());
  if (!entry.warning.empty()) std::printf("Warning: held: %s\n", entry.warning.c_str());
  // The notices the screen would show, but those said here already.
  for (const std::string& notice : take_printout_notices())
    if (notice.rfind("Printout held: ", 0) != 0 && notice.rfind("The print log ", 0) != 0)
      std::printf("Notice: %s\n", notice.c_str());
  if (sink->last_entry_logged())
    std::printf("Logged in %s\n", sink->log_path().c_str());
  else if (sink->log_path().empty())
    std::printf("The print log (no home folder) could not be written\n");
  else
    std::printf("The print log could not be written: %s\n", sink->log_problem().c_str());
  return error == 0 ? 0 : 1;
}

}  // namespace recordia
