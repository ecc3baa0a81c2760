// The field #1 length screen of the setup menu: field 1 limited to 36 characters (for
// invoice descriptions) or the normal 50.
#pragma once

#include "core/app.h"

namespace recordia {

// Shows the two choices and waits: 1 sets the 36-character limit and switches the automatic
// record number off, 2 sets 50 characters; both save settings. Esc changes nothing. Returns
// to the setup menu in every case; other keys give the error signal and wait again. A failed
// save raises BasicError.
//
// CHANGES: state.field_1_limit_flag; state.auto_record_number_flag (0 after 1); what
// save_settings changes.
void field_1_length_screen(Ui ui, DataFile& data_file, State& state);

}  // namespace recordia
