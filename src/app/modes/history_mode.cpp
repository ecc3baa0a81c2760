#include "app/modes/history_mode.h"

#include <cstdio>
#include <optional>

#include "app/modes/mode_support.h"
#include "data/data_file.h"
#include "data/data_file_lock.h"
#include "data/data_file_name.h"
#include "data/history.h"
#include "data/history_undo.h"
#include "platform/jumps.h"

namespace recordia {

namespace {

constexpr int kDone = 0;
constexpr int kNothingDone = 1;
constexpr int kUsage = 2;

// The data file named by the first word, checked; nothing (the message said) when refused.
std::optional<std::string> data_file_name(FileSystem& fs, const std::string& word) {
  const std::string name = mode_data_file_name(word);
  if (const NameFault fault = data_file_name_fault(fs, name); fault != NameFault::none) {
    mode_message(name_fault_message(fault, word));
    return std::nullopt;
  }
  if (!record_file_exists(fs, name)) {
    mode_message("there is no data file " + name);
    return std::nullopt;
  }
  return name;
}

std::string error_text(const BasicError& error) { return "error " + std::to_string(error.number); }

enum class Move { undo, redo };

int move_mode(FileSystem& fs, const std::vector<std::string>& args, const std::string& data_dir,
              Move move) {
  const char* mode = move == Move::undo ? "--undo" : "--redo";
  long count = 1;
  if (args.size() == 2) {
    const std::string& n = args[1];
    if (n.empty() || n.size() > 9 || n.find_first_not_of("0123456789") != std::string::npos ||
        std::stol(n) < 1) {
      mode_message(std::string(mode) + " takes a number of steps of 1 or more, not '" + n + "'");
      return kUsage;
    }
    count = std::stol(n);
  }
  const std::optional<std::string> name = data_file_name(fs, args[0]);
  if (!name) return kUsage;
  try {
    std::optional<DataFileLock> lock = lock_data_file(fs, *name);
    if (!lock) {
      mode_message("data file " + *name + " is in use by another program; nothing changed");
      return kNothingDone;
    }
    for (const std::string& note : lock->notes()) mode_message(*name + ": " + note);
    StandaloneDataFile data(fs, *name, data_dir);
    data.file.lock = std::move(lock);
    const std::vector<std::string> lines =
        move == Move::undo ? undo_steps(data.file, count) : redo_steps(data.file, count);
    for (const std::string& line : lines) mode_message(*name + ": " + line);
    return kDone;
  } catch (const HistoryRefused& refused) {
    mode_message(*name + ": " + refused.message + "; nothing changed");
    return kNothingDone;
  } catch (const BasicError& error) {
    mode_message(*name + ": " + error_text(error) + "; nothing changed");
    return kNothingDone;
  }
}

}  // namespace

int history_mode(FileSystem& fs, const std::vector<std::string>& args, const std::string&) {
  if (args.size() != 1) {
    std::fputs("Usage: recordia --history NAME\n", stderr);
    return kUsage;
  }
  const std::optional<std::string> name = data_file_name(fs, args[0]);
  if (!name) return kUsage;
  try {
    std::optional<DataFileLock> lock = lock_data_file(fs, *name);
    if (!lock) {
      mode_message("data file " + *name + " is in use by another program");
      return kNothingDone;
    }
    for (const std::string& note : lock->notes()) mode_message(*name + ": " + note);
    StandaloneDataFile data(fs, *name, "");
    History* history = data.file.history();
    std::vector<HistoryStepInfo> steps;
    if (history) steps = history->steps();
    if (steps.empty()) {
      std::printf("%s has no history yet\n", name->c_str());
      return kDone;
    }
    FileStatus st;
    const std::uint64_t size = fs.status_of(history->path(), st) == 0 ? st.size : 0;
    std::printf("%s: %zu steps, back to step %llu of %s (%s of at most %s bytes)\n", name->c_str(),
                steps.size(), static_cast<unsigned long long>(steps.front().begin.step),
                step_time(steps.front()).c_str(), with_thousands(size).c_str(),
                with_thousands(history_limit()).c_str());
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
      std::printf("%s\n", step_line(*step).c_str());
    return kDone;
  } catch (const BasicError& error) {
    mode_message(*name + ": " + error_text(error));
    return kNothingDone;
  }
}

int undo_mode(FileSystem& fs, const std::vector<std::string>& args, const std::string& data_dir) {
  return move_mode(fs, args, data_dir, Move::undo);
}

int redo_mode(FileSystem& fs, const std::vector<std::string>& args, const std::string& data_dir) {
  return move_mode(fs, args, data_dir, Move::redo);
}

}  // namespace recordia
