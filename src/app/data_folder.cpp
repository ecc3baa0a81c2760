/*
 * Finds the folder of the default setup file by trying a few places in order and taking the first
 * where that file can be read. this_program_places gathers the starting points,
 * data_folder_candidates turns them into an ordered list, and find_data_folder tests it. A place
 * that is not known stays empty and drops out.
 */
#include "app/data_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace recordia {

namespace {

// The folder a path names, with symbolic links and ".." resolved when it exists.
std::string canonical_or_plain(const fs::path& path) {
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(path, ec);
  // When links cannot be resolved, "." and ".." are removed from the text alone.
  return (ec ? path.lexically_normal() : resolved).string();
}

}  // namespace

std::vector<std::string> data_folder_candidates(const DataFolderPlaces& places) {
  std::vector<std::string> folders;
  if (!places.environment.empty()) folders.push_back(places.environment);
  const fs::path bin = fs::path(places.executable).parent_path();
  if (!places.executable.empty() && !places.relative_to_bin.empty())
    folders.push_back(canonical_or_plain(bin / places.relative_to_bin));
  if (!places.configured.empty()) folders.push_back(places.configured);
  // Both sides are resolved first, so a build folder reached through a symbolic link still
  // compares equal.
  if (!places.executable.empty() && !places.build_folder.empty() && !places.source_data.empty() &&
      canonical_or_plain(bin) == canonical_or_plain(places.build_folder))
    folders.push_back(places.source_data);
  return folders;
}

std::string find_data_folder(const DataFolderPlaces& places) {
  for (const std::string& folder : data_folder_candidates(places))
    if (::access((fs::path(folder) / kDefaultSetupFile).c_str(), R_OK) == 0) return folder;
  return {};
}

DataFolderPlaces this_program_places() {
  DataFolderPlaces places;
  if (const char* env = std::getenv("RECORDIA_DATA_DIR")) places.environment = env;
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // If the link cannot be read, both candidates that depend on the executable are skipped.
  if (!ec) places.executable = self.string();
#ifdef RECORDIA_DATA_DIR_FROM_BIN
  places.relative_to_bin = RECORDIA_DATA_DIR_FROM_BIN;
#endif
#ifdef RECORDIA_DATA_DIR
  places.configured = RECORDIA_DATA_DIR;
#endif
#ifdef RECORDIA_BUILD_DIR
  places.build_folder = RECORDIA_BUILD_DIR;
#endif
#ifdef RECORDIA_SOURCE_DATA_DIR
  places.source_data = RECORDIA_SOURCE_DATA_DIR;
#endif
  return places;
}

}  // namespace recordia
