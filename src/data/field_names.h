// The field-name file (data file name + ".FLD") and the nine field-name sub-sets.
//
// Seven lines, each ended by 13 10: user field names 1 to 6 as quoted texts (written exactly
// as held, trailing blanks included), then the field-name preset number in decimal.
#pragma once

#include <array>
#include <string>

#include "data/data_file.h"

namespace recordia {

// Sets the captions, the preset title and the preset number from the preset number in
// force: 0 and 1 give sub-set 1, 2 to 9 their sub-set; any other value changes nothing.
void apply_field_name_preset(DataFileState& state);

// The six captions of field-name sub-set number (1 to 9); sub-set 6 is made of the user
// field names given.
std::array<std::string, kFieldCount> subset_captions(
    int number, const std::array<std::string, kFieldCount>& user_field_names);

// The bytes of the field-name file for the values in memory.
std::string field_name_file_bytes(const DataFileState& state);

// Writes the field-name file (atomically). Raises BasicError.
// Needs the file's current_file_name (empty: BasicError{64}), user_field_names and
// field_name_preset_number.
void write_field_name_file(DataFile& file);

// Reads the field-name file into the file's state; then applies the preset (field_captions,
// preset_title). read_write: when it is missing or ends early, writes it from memory and reads
// it again; raises BasicError when it cannot be written. read_only: a missing file leaves the
// names in memory; a damaged one raises BasicError{62}; nothing is written.
void read_field_name_file(DataFile& file, OpenMode mode);

}  // namespace recordia
