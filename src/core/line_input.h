// The line input that every prompt asking for a text or a number uses.
#pragma once

#include <optional>
#include <string>

#include "core/app.h"

namespace recordia {

// Reads a line at the cursor: echoes typed characters, Backspace or Left erase backwards
// (never left of the start column), Tab acts as Enter, a double quote is stored as an
// apostrophe, and the cursor never reaches the input column limit: a character that brings it
// there is taken back with a beep. Up, Right, Down and the other extended keys are ignored.
// A typed character that code page 437 lacks is written by the rule stored text follows, with
// a notice on row 25 until the next key; one typed by its code is that byte
// (core/typed_text.h).
// column_limit is the input column limit: the column the cursor never reaches; every prompt
// but the field-name entry has 79. Returns the text with the cursor
// hidden just after it. Esc returns no text, with the cursor hidden where it stands: the
// caller decides where Esc leads.
std::optional<std::string> line_input(Ui ui, int column_limit = 79);

}  // namespace recordia
