// What a data file's opening puts right after a run was killed or the power failed: a change of
// the record file cut short is rolled back by its journal, and the temporary files of
// replacements that never reached their rename are removed.
#pragma once

#include <string_view>

#include "platform/file_system.h"

namespace recordia {

// Recovers data file `name` (a DOS-style name), whose lock the caller has just taken: rolls
// back NAME.JNL when there is one (roll_back_journal), then removes the temporary files that
// replacements of the record file, NAME.DAT, NAME.FLD, NAME.CNT, NAME.BAK and NAME.CNT.BAK
// left behind and no live replacement holds. Raises BasicError when the journal cannot be
// rolled back (it then stays).
void recover_data_file(FileSystem& fs, std::string_view name);

}  // namespace recordia
