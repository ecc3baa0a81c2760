#include "platform/state_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace recordia {

namespace {

bool absolute(const char* path) { return path != nullptr && path[0] == '/'; }

std::string home_folder() {
  const char* home = std::getenv("HOME");
  if (absolute(home)) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && absolute(entry->pw_dir))
    return entry->pw_dir;
  return {};
}

}  // namespace

std::string recordia_state_folder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (absolute(state)) return std::string(state) + "/recordia";
  const std::string home = home_folder();
  if (home.empty()) return {};
  return home + "/.local/state/recordia";
}

bool make_private_folders(const std::string& folder) {
  if (folder.empty()) return false;
  // Each component from the root on; one that is there already is left as it is.
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string make_recordia_state_folder() {
  const std::string folder = recordia_state_folder();
  return make_private_folders(folder) ? folder : std::string();
}

}  // namespace recordia
