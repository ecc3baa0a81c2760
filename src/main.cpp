// recordia: the record manager for a text terminal. Reads the command line (a mode such as
// --help runs and ends); otherwise builds the real terminal, printer and clock and runs the
// program on the data file the command line names.
#include <signal.h>

#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/modes/printer_file_guard.h"
#include "app/program.h"
#include "core/app.h"
#include "platform/console.h"
#include "platform/curses_terminal.h"
#include "printers/printer_destination.h"

namespace {

int run_interactive(const std::string& tail) {
  // A printer pipe that closes is reported as a printer error, never a crash.
  ::signal(SIGPIPE, SIG_IGN);
  std::string problem;
  auto sink = recordia::printer_sink_from_environment(problem, recordia::data_file_guard());
  if (!sink) {
    std::fprintf(stderr, "recordia: %s\n", problem.c_str());
    return 2;
  }
  recordia::CursesTerminal terminal;
  recordia::Console console(terminal);
  recordia::PrinterPort printer(*sink);
  recordia::App app(console, printer);
  app.data_dir = recordia::find_data_folder(recordia::this_program_places());
  app.command_line_tail = tail;
  recordia::run_program(app);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return recordia::run_command_line(argc, argv, run_interactive); }
