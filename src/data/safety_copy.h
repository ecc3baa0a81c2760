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

// Puts the safety copy of the data file back as one step of its history ("restore from
// NAME.BAK"), which an undo takes back: the records that differ from NAME.BAK are rewritten,
// the record file gets NAME.BAK's length, and NAME.CNT.BAK (when there is one) becomes the
// count file; the copies stay. The caller holds the data file's lock. Raises BasicError (53
// when there is no NAME.BAK); the files are then as they were (or are put so at the next
// open). done tells what was put back.
void restore_safety_copy(DataFile& file, RestoredCopy& done);

}  // namespace recordia
