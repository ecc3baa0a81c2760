#include "data/data_file_recovery.h"

#include <string>
#include <vector>

#include "data/record_journal.h"
#include "platform/atomic_file.h"
#include "platform/file_services.h"

namespace recordia {

namespace {

// The last part of a host path.
std::string_view base_name(std::string_view path) {
  const std::size_t cut = path.rfind('/');
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

}  // namespace

void recover_data_file(FileSystem& fs, std::string_view name) {
  const std::string record_path = resolve_path(fs, name);
  roll_back_journal(fs, record_path, journal_path(record_path));

  std::vector<std::string> targets;
  for (const char* extension : {"", ".DAT", ".FLD", ".CNT", ".BAK", ".CNT.BAK"})
    targets.push_back(std::string(base_name(resolve_path(fs, std::string(name) + extension))));
  const std::string folder = folder_of(record_path);
  std::vector<std::string> names;
  if (fs.list_folder(folder, names) != 0) return;
  bool removed = false;
  for (const std::string& entry : names) {
    for (const std::string& target : targets) {
      if (!is_temporary_of(target, entry)) continue;
      removed = fs.remove(folder == "/" ? "/" + entry : folder + "/" + entry) == 0 || removed;
      break;
    }
  }
  if (removed) fs.sync_folder(folder);
}

}  // namespace recordia
