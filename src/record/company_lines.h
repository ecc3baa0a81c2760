// The two company-line screens (company name; address lines), edited in place with the line
// editor and saved with save settings. End at the main-menu entry.
#pragma once

#include "core/app.h"

namespace recordia {

//
// REQUIRES/CHANGES: state.company_line_1, state.company_line_2, state.company_line_3.
// CHANGES: state.input_column_limit (36 while a line is edited, 79 after); state.insert_mode;
// state.escape_to_record_flag (0); what save_settings changes.
[[noreturn]] void company_line_screens(App& app);

}  // namespace recordia
