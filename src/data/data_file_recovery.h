// What a data file's opening puts right after a run was killed or the power failed: a change of
// the record file cut short is rolled back by its journal, and the temporary files of
// replacements that never reached their rename are removed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace recordia {

// Recovers data file `name` (a DOS-style name), whose lock the caller has just taken: takes
// back the step of its history NAME.HIS that a kill or a power cut left unfinished, rolls back
// a journal NAME.JNL that an older version of the program left (roll_back_journal), removes the
// temporary files that replacements of the record file, NAME.DAT, NAME.FLD, NAME.CNT, NAME.BAK and
// NAME.CNT.BAK left behind and no live replacement holds. Returns one line for each thing put right
// that the user should hear of ("an unfinished import of 1,200 records was taken back"). Raises
// BasicError when the step or the journal cannot be taken back (it then stays).
std::vector<std::string> recover_data_file(FileSystem& fs, std::string_view name);

}  // namespace recordia
