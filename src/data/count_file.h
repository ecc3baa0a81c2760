// The count file (data file name + ".CNT"): one line holding the next record number in
// decimal digits, ended by 13 10. A data file with 10 records holds "11\r\n".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/data_file.h"

namespace recordia {

// The next record number stored in the count file, or nothing when it is missing, empty or
// holds no number.
std::optional<long> read_count_file(DataFile& file);

// The bytes of a count file holding the next record number n.
std::string count_file_bytes(long n);

// The name of the count file of data file `name`.
std::string count_file_name(std::string_view name);

}  // namespace recordia
