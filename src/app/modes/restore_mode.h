// The command-line mode `recordia --restore NAME`: puts back the safety copy that the last
// whole-file command (an unverified replace or a special command) made of data file NAME,
// NAME.BAK as the record file and NAME.CNT.BAK as the count file, under the data file's lock.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace recordia {

// Runs the mode with the arguments after "--restore" (exactly one: the data file name, taken
// in upper case like every data file name). Writes what it restored, or why it restored
// nothing, to stderr. Returns the exit status: 0 restored; 1 nothing restored (a bad name, no
// safety copy, the data file in use by another program, or a failed write); 2 wrong usage.
//
// The restore is a step of the data file's history, which `--undo` takes back. It first says
// which changes it drops (those since the safety copy was made) and asks; without a terminal
// on standard input it needs options.yes (`--yes`).
struct RestoreOptions {
  bool yes = false;
  // Asks the question and tells the answer (the terminal's standard input unless set).
  std::function<bool(const std::string& question)> ask;
};
int restore_mode(FileSystem& fs, const std::vector<std::string>& args,
                 const RestoreOptions& options = {});

}  // namespace recordia
