#include "data/safety_copy.h"

#include <optional>

#include "data/count_file.h"
#include "platform/file_copy.h"
#include "platform/file_services.h"

namespace recordia {

std::string record_file_copy_name(std::string_view name) { return std::string(name) + ".BAK"; }

std::string count_file_copy_name(std::string_view name) { return count_file_name(name) + ".BAK"; }

void make_safety_copy(DataFile& file) {
  const std::string& name = file.state.current_file_name;
  copy_file_atomically(file.fs, name, record_file_copy_name(name));
  std::optional<std::string> count = read_file(file.fs, count_file_name(name));
  write_file_atomically(file.fs, count_file_copy_name(name),
                        count ? *count : count_file_bytes(file.state.next_record_number));
}

RestoredCopy restore_safety_copy(FileSystem& fs, std::string_view name) {
  RestoredCopy restored;
  // The count first: while the record file is not yet replaced, the lock on it keeps every
  // other program out, and the new record file comes last, with its count already in place.
  if (std::optional<std::string> count = read_file(fs, count_file_copy_name(name))) {
    write_file_atomically(fs, count_file_name(name), *count);
    restored.count_file = true;
  }
  restored.record_file_bytes = copy_file_atomically(fs, record_file_copy_name(name), name);
  return restored;
}

}  // namespace recordia
