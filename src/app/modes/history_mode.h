// The history modes: `recordia --history NAME` lists the steps of a data file's history,
// newest first; `recordia --undo NAME [N]` takes back the newest N steps not taken back yet
// (1 unless given) and `recordia --redo NAME [N]` puts back the newest N taken back. Each
// says what it did on standard error; nothing to undo or redo is a message and exit 1.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace recordia {

// Exit status: 0 done, 1 nothing done (nothing to do, the file in use, an error), 2 a bad
// command line or name.
int history_mode(FileSystem& fs, const std::vector<std::string>& args, const std::string& data_dir);
int undo_mode(FileSystem& fs, const std::vector<std::string>& args, const std::string& data_dir);
int redo_mode(FileSystem& fs, const std::vector<std::string>& args, const std::string& data_dir);

}  // namespace recordia
