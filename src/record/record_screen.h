// The record screen: the frame with its rulers and marks, today's date in two forms, the
// field captions and numbers, and the header row with the file name, record number and count.
#pragma once

#include "shell/core/app.h"

namespace recordia {

// The screen row of field k (1 to 6): 4, 5, 6, 7, 8 or 10. RecordFields start at column 15.
int field_row(int k);
constexpr int kFieldColumn = 15;

// Clears the screen and draws the whole record screen from the state, then show header and
// fields. Makes the today code again from today's date. Ends in the normal colours.
void draw_record_screen(App& app);

// Redraws row 1 (file name, record number, record count) and the six field lines from the
// working record. Ends in the normal colours.
void show_header_and_fields(App& app);

// Today's date from the clock as MM-DD-YYYY.
std::string today_date(App& app);

}  // namespace recordia
