// The running program: its State and the services it works through (console, printer, file
// system, the current data file). Commands are free functions over an App, so several programs can
// run side by side in one test.
#pragma once

#include <optional>
#include <string>

#include "core/state.h"
#include "core/ui.h"
#include "data/data_file.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/jumps.h"
#include "platform/printer_port.h"

namespace recordia {

struct App {
  // fs_: the file system every file operation goes through (the host's unless a test gives
  // another).
  App(Console& console_, PrinterPort& printer_, FileSystem& fs_ = posix_file_system())
      : console(console_), printer(printer_), fs(fs_), data_file(fs_, state) {}

  State state;
  Console& console;
  PrinterPort& printer;
  FileSystem& fs;
  // The current data file: its values are state's data-file part.
  DataFile data_file;
  // Folder of the installed data files; RCPR.DAT is looked for here when the current
  // directory has none.
  std::string& data_dir = data_file.data_dir;
  // The text typed after the program name.
  std::string command_line_tail;

  // Closes every file the program holds open (the record file; settings files are never
  // left open).
  void close_all_files() { data_file.close_all_files(); }

  // The console and the screen colours, for the routines that only draw and read keys.
  operator Ui() {
    return Ui{console, state.normal_colours, state.highlight_colours, state.frame_colours};
  }
};

}  // namespace recordia
