// The running program: its State and the services it works through (console, printer,
// record file). Commands are free functions over an App, so several programs can run side by
// side in one test.
#pragma once

#include <string>

#include "files/record_file.h"
#include "shell/console/console.h"
#include "shell/console/printer_port.h"
#include "shell/core/state.h"

namespace recordia {

struct App {
  App(Console& console_, PrinterPort& printer_) : console(console_), printer(printer_) {}

  State state;
  Console& console;
  PrinterPort& printer;
  RecordFile record_file;

  // Folder of the installed data files; RCPR.DAT is looked for here when the current
  // directory has none.
  std::string data_dir;
  // The text typed after the program name.
  std::string command_line_tail;

  // Closes every file the program holds open (the record file; settings files are never
  // left open).
  void close_all_files() { record_file.close(); }
};

}  // namespace recordia
