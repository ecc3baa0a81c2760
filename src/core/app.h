// The running program: its State and the services it works through (console, printer,
// record file, the lock of its data file). Commands are free functions over an App, so several programs can run side by
// side in one test.
#pragma once

#include <optional>
#include <string>

#include "data/data_file_lock.h"
#include "data/record_file.h"
#include "platform/console.h"
#include "platform/jumps.h"
#include "platform/printer_port.h"
#include "core/state.h"

namespace recordia {

struct App {
  App(Console& console_, PrinterPort& printer_) : console(console_), printer(printer_) {}

  State state;
  Console& console;
  PrinterPort& printer;
  RecordFile record_file;
  // The lock of the current data file, held from its opening until another data file becomes
  // current or the program quits; closing all files leaves it alone.
  std::optional<DataFileLock> data_file_lock;

  // Folder of the installed data files; RCPR.DAT is looked for here when the current
  // directory has none.
  std::string data_dir;
  // The text typed after the program name.
  std::string command_line_tail;

  // Closes every file the program holds open (the record file; settings files are never
  // left open).
  // Closes every file; the record file's cached bytes go too, so no command reuses those of
  // another.
  void close_all_files() {
    record_file.close();
    record_file.forget_cache();
  }
};

// Error 64 (bad file name): no data file is loaded.
constexpr int kNoDataFileError = 64;

// For a command that reads or writes the data file: raises BasicError{64} when none is loaded
// (an empty current file name, after Esc at the file-name prompt; or no record count, after an
// error while opening the data file), so that the command stops before anything can be typed.
// Changes nothing.
inline void require_data_file(const App& app) {
  if (app.state.current_file_name.empty() || app.state.next_record_number < 1)
    throw BasicError{kNoDataFileError};
}

}  // namespace recordia
