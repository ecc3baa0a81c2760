/*
 * Puts a data file back from its safety copy and turns the outcome into an exit status. The name
 * is checked first, then the copy is looked for, then the lock is taken, and the restore runs only
 * after that. Each refusal says why on stderr and returns at once, while a BasicError from one of
 * these steps ends in a single message carrying its number.
 */
#include "app/restore_mode.h"

#include <cstdio>
#include <optional>

#include "data/data_file_lock.h"
#include "data/data_file_name.h"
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

}  // namespace

int restore_mode(FileSystem& fs, const std::vector<std::string>& args) {
  if (args.size() != 1 || args[0].empty()) {
    std::fputs("Usage: recordia --restore NAME\n", stderr);
    return kUsage;
  }
  const std::string name = upper_case(args[0]);
  const std::string copy = record_file_copy_name(name);
  try {
    check_data_file_name(fs, name);
    if (!exists(fs, copy)) {
      say("there is no safety copy " + copy + " of data file " + name + "; nothing restored");
      return kNothingRestored;
    }
    // Lives until the try block is left, so the lock covers the restore and its message; an empty
    // result means another program holds the data file.
    std::optional<DataFileLock> lock = lock_data_file(fs, name);
    if (!lock) {
      say("data file " + name + " is in use by another program; nothing restored");
      return kNothingRestored;
    }
    const RestoredCopy restored = restore_safety_copy(fs, name);
    // The count takes whole records only, so a partial record at the end of the file is left out.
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
    say("cannot restore data file " + name + ": error " + std::to_string(error.number) +
        (error.number == 64 ? " (bad file name)" : "") + "; the record file is as it was");
    return kNothingRestored;
  }
}

}  // namespace recordia
