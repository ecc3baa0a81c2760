// Which names can name a data file. The record file carries the name itself and its companion
// files append ".DAT", ".FLD" and ".CNT" to it, so a name that is a folder, or that would only
// become a file name by those extensions ("." gives "..DAT", "/" gives "/.DAT"), is refused
// before any file is created.
#pragma once

#include <string_view>

#include "platform/file_system.h"

namespace recordia {

// Raises BasicError(64), bad file name, when the name (its drive letter dropped) is empty,
// ends in a separator ("/" or "\"), has "." or ".." as its last part, or names an existing
// folder. Reads only the folder entries along the path; creates nothing.
void check_data_file_name(FileSystem& fs, std::string_view name);

}  // namespace recordia
