// The system's jumps. The program is one loop over one state; a command ends by jumping back
// to the main-menu entry, an Esc while a record line is edited jumps back to the record
// screen, and a failed file or printer operation jumps to the active error handler. Each jump
// is one exception type; they are caught only where the program goes on.
#pragma once

#include <string>

namespace recordia {

// The command is over; the main loop runs the main-menu entry. second_entry skips the
// clearing of the screen (the help screens blank their own area first).
struct ToMainMenu {
  bool second_entry = false;
};

// The record-screen loop draws the record screen again and waits in display mode.
struct ToRecordScreen {};

// A failed file or printer operation with its error number (53 file not found, 61 disk full,
// 70 permission denied, 24 printer time-out, ...).
struct BasicError {
  int number;
};

// An append whose record was written (and is kept) but whose count file could not be
// rewritten: the error handler says the record is saved, so it is not entered a second time.
// The count is set right when the data file is next opened.
struct CountNotWritten : BasicError {};

// End the program.
struct QuitProgram {};

// The key script of a test ran out while the program waited for a key.
struct ScriptEnded {};

}  // namespace recordia
