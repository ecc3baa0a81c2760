#include "data/data_file_recovery.h"

#include <string>
#include <vector>

#include "data/history.h"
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

std::vector<std::string> recover_data_file(FileSystem& fs, std::string_view name) {
  const std::string record_path = resolve_path(fs, name);
  std::vector<std::string> notes;
  std::string real;
  if (fs.real_path(record_path, real) == 0) {
    // An older version's journal first: its change came before any step of the history.
    if (roll_back_journal(fs, real, journal_path(real)) == RollBack::rolled_back)
      notes.push_back("an unfinished change was taken back");
    History history(fs, real);
    history.recover(notes);
  }

  std::vector<std::string> targets;
  for (const char* extension : {"", ".DAT", ".FLD", ".CNT", ".BAK", ".CNT.BAK"})
    targets.push_back(std::string(base_name(resolve_path(fs, std::string(name) + extension))));
  remove_abandoned_temporaries(fs, folder_of(record_path), targets);
  return notes;
}

}  // namespace recordia
