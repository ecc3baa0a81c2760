// The record screen: the frame with its rulers and marks, today's date in two forms, the
// field captions and numbers, and the header row with the file name, record number and count.
#pragma once

#include "core/app.h"

namespace recordia {

// The screen row of field k (1 to 6): 4, 5, 6, 7, 8 or 10. Fields start at column 15.
int field_row(int k);
constexpr int kFieldColumn = 15;

// Clears the screen and draws the whole record screen from the state, then show header and
// fields. Makes the today code again from today's date. Ends in the normal colours.
//
// Reads: state.field_captions; state.auto_record_number_flag, state.field_1_limit_flag,
// state.auto_date_flag (the marks); what show_header_and_fields reads.
// CHANGES: state.today_code.
void draw_record_screen(Ui ui, State& state);

// Redraws row 1 (file name, record number, record count) and the six field lines from the
// working record. Ends in the normal colours.
//
// Reads: state.current_file_name; state.working_fields; state.next_record_number (the
// count); state.add_mode_flag, state.record_added_flag, state.displayed_record_number (the
// number shown, State::shown_record_number).
void show_header_and_fields(Ui ui, const State& state);

// Blanks rows 14 to 25 (79 columns each) in the normal colours, leaving them set.
void blank_rows_14_to_25(Ui ui);

// Blanks rows 22 to 25 in the current colours: rows 22 and 25 to column 79, rows 23 and 24 to
// column 80.
void blank_rows_22_to_25(Ui ui);

// Today's date from the clock as MM-DD-YYYY.
std::string today_date(Ui ui);

}  // namespace recordia
