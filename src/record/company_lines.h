// The two company-line screens (company name; address lines), edited in place with the line
// editor and saved with save settings. End at the main-menu entry.
#pragma once

#include "core/app.h"
#include "core/next.h"

namespace recordia {

// Edits the company name, then the address and the city line, and saves the settings.
// Returns Next::main_menu, also when Esc in a line ends the screens at once (lines edited
// before keep their new text, unsaved).
//
// Reads and changes: state.company_line_1, state.company_line_2, state.company_line_3.
// CHANGES: state.input_column_limit (36 while a line is edited, 79 after); state.insert_mode;
// what save_settings changes.
Next company_line_screens(App& app);

}  // namespace recordia
