#include "printers/cups_library.h"
#include "app/modes/printer_modes.h"

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "printers/cups_connection.h"
#include "printers/printer_destination.h"
#include "printers/printer_io.h"
#include "platform/jumps.h"

namespace recordia {

namespace {

constexpr int kPageLines = 66;
constexpr int kTimeoutMs = 10000;

// The queue's default media, "-" when it names none (a queue without a driver).
std::string default_media(http_t* http, cups_dest_t* dest) {
  cups_dinfo_t* info = cups().cupsCopyDestInfo(http, dest);
  if (info == nullptr) return "-";
  std::string media = "-";
  if (ipp_attribute_t* attribute = cups().cupsFindDestDefault(http, dest, info, "media"))
    if (const char* name = cups().ippGetString(attribute, 0, nullptr)) media = name;
  cups().cupsFreeDestInfo(info);
  return media;
}

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  else text += ' ';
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
  cups_dest_t* dests = nullptr;
  const int count = cups().cupsGetDests2(connection.http(), &dests);
  if (count == 0 && cups().cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE &&
      cups().cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
    std::fprintf(stderr, "recordia: the print server %s: %s\n", connection.server().c_str(),
                 cups_last_reason().c_str());
    return 1;
  }
  if (count == 0) {
    std::printf("The print server %s has no queues.\n", connection.server().c_str());
    return 0;
  }
  std::string text = padded("QUEUE", 20) + padded("STATE", 29) + padded("MEDIA", 22) + "SENT AS\n";
  for (int i = 0; i < count; ++i) {
    cups_dest_t& dest = dests[i];
    if (dest.instance != nullptr) continue;  // an instance is its queue with other options
    const CupsQueue queue = cups_queue_of(dest);
    std::string line = padded(queue.name + (queue.is_default ? " *" : ""), 20) +
                       padded(cups_queue_state_text(queue), 29) +
                       padded(default_media(connection.http(), &dest), 22) +
                       (queue.raw ? "printer codes" : "PDF");
    // Why a queue is stopped or rejects jobs, as it was said when it was set so.
    if (queue.stopped || !queue.accepting) {
      const std::string reason = cups_queue_state_message(connection.http(), queue.name);
      if (!reason.empty()) line += "  (" + reason + ")";
    }
    text += line + "\n";
  }
  cups().cupsFreeDests(count, dests);
  text += "* the default queue (RECORDIA_PRINTER=cups:); RECORDIA_PRINTER=cups:QUEUE prints on QUEUE\n";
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
  const std::unique_ptr<LoggedPrinterSink> sink = printer_sink_from_environment(problem);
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
  if (error == 0)
    std::printf("Printed: %s (%s)\n", where.c_str(), entry.what.c_str());
  else
    std::printf("Not printed: Error %d, %s: %s\n", error, printer_error_meaning(error),
                where.c_str());
  if (!entry.detail.empty())
    std::printf("%s %s\n", error == 0 ? "The destination said:" : "The destination's reason:",
                entry.detail.c_str());
  if (!entry.warning.empty()) std::printf("Warning: held: %s\n", entry.warning.c_str());
  if (sink->last_entry_logged())
    std::printf("Logged in %s\n", sink->log_path().c_str());
  else
    std::printf("The print log %s could not be written\n",
                sink->log_path().empty() ? "(no home folder)" : sink->log_path().c_str());
  return error == 0 ? 0 : 1;
}

}  // namespace recordia
