// recordia: the record manager for a text terminal. Builds the real terminal, printer and
// clock and runs the program on the data file named on the command line.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/export_mode.h"
#include "files/import_mode.h"
#include "print/printer_destination.h"
#include "shell/app.h"
#include "shell/console/console.h"
#include "shell/console/curses_terminal.h"
#include "shell/program.h"

namespace {

constexpr const char* kUsage =
    "Usage: recordia [NAME]\n"
    "Opens the data file NAME (asks for one when none is given): the record file NAME with\n"
    "NAME.DAT (settings), NAME.FLD (field names) and NAME.CNT (record count).\n"
    "Printing goes to the file or device named by RECORDIA_PRINTER, or to a command with\n"
    "RECORDIA_PRINTER='|lp -o raw'; by default to LPT1.PRN in the current directory.\n"
    "  --export NAME [FILE.csv]  write the records of NAME as CSV to FILE.csv (or to standard\n"
    "                            output), e.g. recordia --export CLIENTS clients.csv\n"
    "  --import NAME FILE        append the records of a CSV or vCard file to NAME (created when\n"
    "                            new), e.g. recordia --import CLIENTS contacts.vcf\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

// The folder of the data files that come with the program: the installed one, or the
// source tree's when the program runs from its build folder.
std::string data_folder() {
  if (const char* env = std::getenv("RECORDIA_DATA_DIR"); env && *env) return env;
  if (::access(RECORDIA_DATA_DIR "/RCPR.DAT", R_OK) == 0) return RECORDIA_DATA_DIR;
  return RECORDIA_SOURCE_DATA_DIR;
}

}  // namespace

int main(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("recordia %s\n", RECORDIA_VERSION);
      return 0;
    }
    if (std::strcmp(argv[i], "--export") == 0 || std::strcmp(argv[i], "--import") == 0) {
      std::vector<std::string> operands(argv + i + 1, argv + argc);
      return argv[i][2] == 'e' ? recordia::export_mode(operands, data_folder())
                               : recordia::import_mode(operands, data_folder());
    }
    if (!tail.empty()) tail += ' ';
    tail += argv[i];
  }
  // A printer pipe that closes is reported as a printer error, never a crash.
  ::signal(SIGPIPE, SIG_IGN);
  const char* printer_setting = std::getenv("RECORDIA_PRINTER");
  auto sink = recordia::make_printer_sink(printer_setting ? printer_setting : "");
  recordia::CursesTerminal terminal;
  recordia::Console console(terminal);
  recordia::PrinterPort printer(*sink);
  recordia::App app(console, printer);
  app.data_dir = data_folder();
  app.command_line_tail = tail;
  recordia::run_program(app);
  return 0;
}
