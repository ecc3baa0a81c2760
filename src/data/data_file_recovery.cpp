/*
 * Resolves the DOS-style name to a host path and rolls the journal back there first; the sweep for
 * leftover temporaries runs only if that did not raise.
 */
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
  // The empty extension stands for the record file itself, so its own temporaries are swept too.
  for (const char* extension : {"", ".DAT", ".FLD", ".CNT", ".BAK", ".CNT.BAK"})
    targets.push_back(std::string(base_name(resolve_path(fs, std::string(name) + extension))));
  remove_abandoned_temporaries(fs, folder_of(record_path), targets);
}

}  // namespace recordia
