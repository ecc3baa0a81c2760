// The notice Add Record shows on row 25 when the record just saved looks like a record that
// was already in the data file: the number of that record and its fields, on one line.
#pragma once

#include <optional>
#include <string>

#include "core/app.h"

namespace recordia {

// The notice for the working record saved as record `saved`, when a record of the data file
// other than it is a likely duplicate (by the fields the captions name as name and address);
// nothing when none is, when the captions name no such fields, or when the record file cannot
// be read (the save has been made; nothing is to stop for). At most 79 characters, code page
// 437.
//
// Reads: state.field_captions, state.current_file_name, state.next_record_number.
std::optional<std::string> likely_duplicate_notice(DataFile& data_file, const State& state,
                                                   long saved);

}  // namespace recordia
