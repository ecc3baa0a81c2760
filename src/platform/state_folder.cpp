/*
 * Finds the user's state folder from the environment or the password database, and makes a folder
 * path level by level. Finding it only builds a string; nothing is made on disk until
 * make_folder_path is called.
 */
#include "platform/state_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace recordia {

std::string recordia_state_folder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // The base directory rules ignore a relative path.
  if (state && state[0] == '/') return std::string(state) + "/recordia";
  std::string home;
  if (const char* h = std::getenv("HOME"); h && *h) {
    home = h;
  } else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) {
    home = user->pw_dir;
  }
  if (home.empty()) return {};
  // Avoids a double slash; a home of "/" gives "/.local/state/recordia".
  if (home.back() == '/') home.pop_back();
  return home + "/.local/state/recordia";
}

bool make_folder_path(const std::string& folder) {
  if (folder.empty()) {
    errno = ENOENT;
    return false;
  }
  // Starting at 1 skips the root's slash: "/a/b" makes "/a", then "/a/b".
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at < folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  // mkdir gives EEXIST for a plain file too.
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

}  // namespace recordia
