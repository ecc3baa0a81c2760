#include "app/modes/restore_mode.h"

#include <cstdio>
#include <optional>

#include "app/modes/mode_support.h"
#include "data/data_file.h"
#include "data/data_file_lock.h"
#include "data/data_file_name.h"
#include "data/history.h"
#include "data/history_undo.h"
#include "data/record_layout.h"
#include "data/safety_copy.h"
#include "platform/conversions.h"
#include "platform/file_services.h"
#include "platform/jumps.h"

namespace recordia {

namespace {

constexpr int kRestored = 0;
constexpr int kNothingRestored = 1;
constexpr int kUsage = 2;

void say(const std::string& text) { std::fprintf(stderr, "recordia: %s\n", text.c_str()); }

bool exists(FileSystem& fs, std::string_view dos_name) {
  FileStatus st;
  return fs.status_of(resolve_path(fs, dos_name), st) == 0;
}

// The steps of the history that restoring the safety copy drops, newest first: those not taken
// back, down to the one the copy was made for (all of them when none says so).
std::vector<std::string> changes_since_copy(DataFile& file) {
  std::vector<std::string> lines;
  History* history = file.history();
  if (!history) return lines;
  for (std::uint64_t n : history->undoable()) {
    const HistoryStepInfo* step = history->step(n);
    if (!step) continue;
    lines.push_back(step_line(*step));
    if (step->begin.flags & kStepMadeSafetyCopy) break;
  }
  return lines;
}

}  // namespace

int restore_mode(FileSystem& fs, const std::vector<std::string>& args,
                 const RestoreOptions& options) {
  if (args.size() != 1 || args[0].empty()) {
    std::fputs("Usage: recordia --restore NAME\n", stderr);
    return kUsage;
  }
  const std::string name = upper_case(args[0]);
  const std::string copy = record_file_copy_name(name);
  if (const NameFault fault = data_file_name_fault(fs, name); fault != NameFault::none) {
    say(name_fault_message(fault, args[0]) + "; nothing restored");
    return kUsage;
  }
  RestoredCopy restored;
  try {
    check_data_file_name(fs, name);
    if (!exists(fs, copy)) {
      say("there is no safety copy " + copy + " of data file " + name + "; nothing restored");
      return kNothingRestored;
    }
    std::optional<DataFileLock> lock = lock_data_file(fs, name);
    if (!lock) {
      say("data file " + name + " is in use by another program; nothing restored");
      return kNothingRestored;
    }
    for (const std::string& note : lock->notes()) say(name + ": " + note);
    StandaloneDataFile data(fs, name, "");
    data.file.lock = std::move(lock);
    // What the restore drops: the changes since the safety copy was made, newest first.
    const std::vector<std::string> dropped = changes_since_copy(data.file);
    if (!dropped.empty()) {
      say("restoring " + name + " from " + copy + " drops " +
          (dropped.size() == 1 ? std::string("this change") : "these changes") + " (--undo " +
          name + " takes the restore back):");
      for (const std::string& line : dropped) std::fprintf(stderr, "  %s\n", line.c_str());
    }
    if (!options.yes) {
      if (!fs.is_terminal(0) && !options.ask) {
        say("standard input is not a terminal: give --yes to restore " + name +
            "; nothing restored");
        return kNothingRestored;
      }
      const bool yes = options.ask ? options.ask("Restore " + name + " from " + copy + "? (y/N) ")
                                   : ask_yes_no("Restore " + name + " from " + copy + "? (y/N) ");
      if (!yes) {
        say("nothing restored");
        return kNothingRestored;
      }
    }
    restore_safety_copy(data.file, restored);
    const std::uint64_t records = restored.record_file_bytes / kRecordLength;
    std::string text = "restored " + name + " (" + std::to_string(records) +
                       (records == 1 ? " record" : " records") + ") from " + copy;
    if (restored.count_file)
      text += " and " + name + ".CNT from " + count_file_copy_name(name);
    else
      text +=
          "; there was no " + count_file_copy_name(name) + ", " + name + ".CNT is left as it was";
    say(text);
    return kRestored;
  } catch (const BasicError& error) {
    // Say exactly what changed: the count file may be back already.
    const std::string count_said =
        restored.count_file
            ? "; " + name + ".CNT was put back from " + count_file_copy_name(name) +
                  " (it is set right for the record file when " + name + " is next opened)"
            : "; nothing restored";
    say("cannot restore data file " + name + ": error " + std::to_string(error.number) +
        (error.number == 64 ? " (bad file name)" : "") + "; the record file is as it was" +
        count_said);
    return kNothingRestored;
  }
}

}  // namespace recordia
