// The line editor: edits one line of text in place on the screen and returns what the screen
// shows. Used for the six record fields and for the company name and address lines.
#pragma once

#include <optional>
#include <string>

#include "core/state.h"
#include "core/ui.h"

namespace recordia {

// Edits the line that starts at the cursor (row r, start column s) with the input column
// limit m = state.input_column_limit: the text lies in columns s to m - 2, the cursor never
// passes column m, and a character placed in column m - 1 is taken back with a beep.
// The caller writes the current text at the cursor position first and sets the colours.
//
// Returns the m - 1 - s characters shown in columns s to m - 2 of row r (trailing blanks,
// character 255 and NUL included) when the line is ended with Enter, Down or Up; Up on rows
// 5, 6, 7, 8 and 10 also sets state.go_back_request[r]. Ending a line switches insert mode off.
//
// A typed character that code page 437 lacks is written by the rule stored text follows, with
// a notice on row 25 until the next key; one typed by its code is that byte (core/typed_text.h).
//
// Esc sets the input column limit to 79 and returns no text, leaving insert mode, the cursor
// and the line as they are: the caller decides where Esc leads.
//
// REQUIRES: state.input_column_limit (the limit m above) is a whole number.
// Reads: state.insert_mode: the mode the line starts in.
// CHANGES: state.insert_mode; state.go_back_request; state.input_column_limit (79 on Esc).
std::optional<std::string> edit_line(Ui ui, State& state);

}  // namespace recordia
