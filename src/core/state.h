// The state of the running program, by what each part lives for: the open data file's values
// (DataFileState: name, count, settings, field names), the session's (Session: working record,
// sort state, printer sheet state, ...) and the current command's (CommandContext, made afresh
// at every main-menu entry), each under the name the screens and files use. One State per running
// program; nothing else holds global values. A routine that needs only one part takes that
// part.
#pragma once

#include "core/command_context.h"
#include "core/session.h"
#include "data/data_file_state.h"
#include "platform/jumps.h"

namespace recordia {

struct State : DataFileState, Session, CommandContext {
  // The number shown after "Record No:" on the record screen: the displayed record number in
  // display mode; in add mode N before the first save and N - 1 after it.
  long shown_record_number() const {
    if (add_mode_flag) return record_added_flag ? next_record_number - 1 : next_record_number;
    return displayed_record_number;
  }

  // Starts the command context afresh (every mode flag 0 or empty) and sets the input column
  // limit to 79.
  void reset_mode_flags();
};

// Error 64 (bad file name): no data file is loaded.
constexpr int kNoDataFileError = 64;

// For a command that reads or writes the data file: raises BasicError{64} when none is loaded
// (an empty current file name, after Esc at the file-name prompt; or no record count, after an
// error while opening the data file), so that the command stops before anything can be typed.
// Changes nothing.
inline void require_data_file(const State& state) {
  if (state.current_file_name.empty() || state.next_record_number < 1)
    throw BasicError{kNoDataFileError};
}

}  // namespace recordia
