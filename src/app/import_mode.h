// recordia --import NAME FILE: appends the records of FILE, comma-separated values or vCard
// contacts (a file whose first line is BEGIN:VCARD), to data file NAME, which is created as a
// new data file is (from the default setup file) when it does not exist. All the records are
// appended in one go, or on any error none; the count file is rewritten at the end. An
// import that fails on a new data file takes it back: no file of it is left. No screen is
// started; messages go to standard error.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace recordia {

// args: NAME and FILE. data_dir: where the default setup file is looked for after the
// current folder. Returns 0 on success, 1 on a data error (a fault in FILE, a file that
// cannot be read or written), 2 on a usage error.
int import_mode(FileSystem& fs, const std::vector<std::string>& args,
                const std::string& data_dir);

}  // namespace recordia
