// recordia: the record manager for a text terminal. Builds the real terminal, printer and
// clock and runs the program on the data file named on the command line.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "print/pdf/pdf_modes.h"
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
    "Printing goes to LPT1.PRN in the current directory or to RECORDIA_PRINTER,\n"
    "one job per printout:\n"
    "  RECORDIA_PRINTER=PATH            a file or device, appended to\n"
    "  RECORDIA_PRINTER='|lp -o raw'    a command taking the printer's own codes\n"
    "  RECORDIA_PRINTER='pdf|lp'        as PDF, for a laser or inkjet printer\n"
    "  RECORDIA_PRINTER=pdf:LABELS.pdf  PDF files LABELS-0001.pdf, LABELS-0002.pdf\n"
    "  RECORDIA_LABEL_SHEET=5160[@N]    with a PDF printer: labels on label sheets,\n"
    "                                   from cell N of the first sheet\n"
    "  --pdf STREAM OUT.pdf       render a captured printer stream as PDF\n"
    "  --sheets                   list the label sheets\n"
    "  --sheet-test NAME OUT.pdf  a test page with every cell of sheet NAME\n"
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
    if (const auto status = recordia::run_pdf_option(argc, argv, i)) return *status;
    if (!tail.empty()) tail += ' ';
    tail += argv[i];
  }
  // A printer pipe that closes is reported as a printer error, never a crash.
  ::signal(SIGPIPE, SIG_IGN);
  std::string problem;
  auto sink = recordia::printer_sink_from_environment(problem);
  if (!sink) {
    std::fprintf(stderr, "recordia: %s\n", problem.c_str());
    return 2;
  }
  recordia::CursesTerminal terminal;
  recordia::Console console(terminal);
  recordia::PrinterPort printer(*sink);
  recordia::App app(console, printer);
  app.data_dir = data_folder();
  app.command_line_tail = tail;
  recordia::run_program(app);
  return 0;
}
