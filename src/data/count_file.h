// The count file (data file name + ".CNT"): one line holding the next record number in
// decimal digits, ended by 13 10. A data file with 10 records holds "11\r\n".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/app.h"

namespace recordia {

// The next record number stored in the count file, or nothing when it is missing, empty or
// holds no number.
// REQUIRES: state.current_file_name.
std::optional<long> read_count_file(App& app);

// The bytes of a count file holding the next record number n.
std::string count_file_bytes(long n);

// The name of the count file of data file `name`.
std::string count_file_name(std::string_view name);

// Writes the next record number to the count file (atomically). Raises BasicError.
// REQUIRES: state.current_file_name, state.next_record_number.
void write_count_file(App& app);

}  // namespace recordia
