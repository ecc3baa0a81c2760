// recordia --merge NAME A B: record A of data file NAME keeps its fields and takes each field
// it has empty from record B; record B is deleted as the record screen deletes one (300
// blanks, its number kept). Both writes are one step of the data file's history ("merge B into
// A"): a kill or a power cut leaves both records as they were or both as merged, and
// `recordia --undo` gives both back as they were.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace recordia {

// The record A merged with B: each field of A that is empty (blanks, with the 255 an emptied
// field starts with) replaced by B's field. Both 300 bytes.
std::string merged_record(const std::string& a, const std::string& b);

// args: NAME, A, B. Returns 0 when merged, 1 when nothing could be merged (a record that is
// not there or is blank, a data file in use, a failed write), 2 on a usage error.
int merge_mode(FileSystem& fs, const std::vector<std::string>& args);

}  // namespace recordia
