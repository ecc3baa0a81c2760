// Taking steps of a data file's history back (undo) and putting them back (redo). Each is a
// step of the history itself, so an undo can be undone in turn and a power cut in the middle
// of one is taken back like any other change. A step is taken back only when the files are as
// it left them (and put back only when they are as it found them): a record file changed by
// other means since is refused, never half overwritten.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/data_file.h"
#include "data/history.h"

namespace recordia {

// Why nothing was taken back or put back: there was nothing to, or the files are not as the
// step needs them. The message says which; nothing was changed.
struct HistoryRefused {
  std::string message;
};

// Takes back the newest `count` steps not taken back yet, newest first, as one step; returns
// one line for each step taken back ("took back step 12: add record 5 (record 5)"). The data
// file's lock is held. Raises HistoryRefused, or BasicError (the change then did not happen;
// the files are as they were, or are put so at the next open).
std::vector<std::string> undo_steps(DataFile& file, long count);
// Puts back the newest `count` steps taken back, as one step; returns a line for each.
std::vector<std::string> redo_steps(DataFile& file, long count);

// What a step touched: "record 5", "records 5, 9", "5,000 records (1-5000)", "no records".
std::string touched_text(const HistoryStepInfo& info);
// When a step was made, as the local date and time: "2027-01-03 21:40:05".
std::string step_time(const HistoryStepInfo& info);
// A step as `--history` lists it: its number, date and time, what it was, what it touched.
std::string step_line(const HistoryStepInfo& info);

}  // namespace recordia
