// The safety copy, taken before a command that rewrites every record at once without asking
// (an unverified replace SEARCH~~REPLACE, "*CONVERT TO UPPERCASE*", "*ACCOUNT=RN*" and
// "*ROTATE2-5*"): the record file NAME is copied to NAME.BAK and the count file NAME.CNT to
// NAME.CNT.BAK, each whole or not at all (written under a temporary name, flushed and renamed),
// so a mistyped command can be taken back with `recordia --restore NAME`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/data_file.h"

namespace recordia {

// NAME.BAK and NAME.CNT.BAK for data file NAME.
std::string record_file_copy_name(std::string_view name);
std::string count_file_copy_name(std::string_view name);

// Copies the current data file's record file to NAME.BAK (a reflink clone where the file
// system has them) and its count file to NAME.CNT.BAK (the count in memory when the count
// file cannot be read), each replacing the previous copy atomically. Needs the current data
// file's lock. Writes nothing of the data file itself. Raises BasicError (61 disk full, ...);
// then no record has been written yet and the command must not go on.
//
// Needs the file's current_file_name and next_record_number (the count written when the
// count file cannot be read).
void make_safety_copy(DataFile& file);

// What a restore put back.
struct RestoredCopy {
  std::uint64_t record_file_bytes = 0;
  bool count_file = false;  // false: there was no NAME.CNT.BAK; the count file was left
};

// Puts the safety copy of data file `name` back: NAME.CNT.BAK over NAME.CNT first (when there
// is one), then NAME.BAK over the record file, each atomically; the copies stay. The caller
// holds the data file's lock. Raises BasicError (53 when there is no NAME.BAK); a failure
// after the count file was put back leaves the record file as it was (the count file is
// brought in line with it when the data file is next opened).
RestoredCopy restore_safety_copy(FileSystem& fs, std::string_view name);

}  // namespace recordia
