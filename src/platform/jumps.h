// The few exceptions of the system. Screens and commands return what comes next (core/next.h);
// what unwinds many frames at once is an exception: a failed file or printer operation, taken
// by the main error handler or by the few operations that recover, and the end of the
// program. They are caught only where the program goes on.
#pragma once

namespace recordia {

// A failed file or printer operation with its error number (53 file not found, 61 disk full,
// 70 permission denied, 24 printer time-out, ...) and, when the host said why, its errno value
// (0 otherwise), for the messages of the command-line modes.
struct BasicError {
  int number;
  int host_errno = 0;
};

// An append whose record was written (and is kept) but whose count file could not be
// rewritten: the error handler says the record is saved, so it is not entered a second time.
// The count is set right when the data file is next opened.
struct CountNotWritten : BasicError {};

// A reader that takes no lock found the journal of a change of the record file (under way in
// another program, or cut short) and could not read it: what the record file held before the
// change is not known, so the records are not read as they stand either.
struct JournalNotReadable : BasicError {};

// End the program.
struct QuitProgram {};

// The key script of a test ran out while the program waited for a key.
struct ScriptEnded {};

}  // namespace recordia
