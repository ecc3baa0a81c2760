// The edit pass: the six field lines of the record screen edited one after another with the
// line editor, each with its width, prompt and the rule applied to what the line returns.
#pragma once

#include <string>

#include "core/app.h"

namespace recordia {

// Runs the edit pass from line 1 over the working record: Enter or Down goes to the next
// line, Up on lines 2 to 6 back to the previous one; after line 6 row 21 is blanked and the
// input column limit is 79 again; returns true. Esc in a line ends the pass at once and
// returns false, the input column limit 79: the caller decides where Esc leads. The lines
// accepted before keep their new text.
//
// Reads: state.working_fields: the record to edit; the record-entry options
// (auto_record_number_flag, auto_date_flag, field_1_limit_flag): each line's width and rule.
// CHANGES: state.working_fields; state.input_column_limit.
bool edit_pass(Ui ui, State& state);

// The rules applied to a returned line (also used by the tests):
// NUL "&" c (what Alt-L and a character leave) becomes 50 copies of c; other texts stay.
std::string line_drawing(const std::string& text);
// The 40 characters of field 1, " RN" and the record number with one leading blank.
std::string with_record_number(const std::string& text, long record_number);
// The 39 characters of field 6, a blank and the date MM-DD-YYYY.
std::string with_date(const std::string& text, const std::string& mm_dd_yyyy);

}  // namespace recordia
