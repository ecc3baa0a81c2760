#include "platform/state_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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

namespace {

int refuse(const std::string& path, FileKind kind, std::string* problem) {
  const char* what = kind == FileKind::fifo        ? "a named pipe"
                     : kind == FileKind::device    ? "a device"
                     : kind == FileKind::directory ? "a folder"
                     : kind == FileKind::symlink   ? "a symbolic link"
                                                   : "no regular file";
  *problem = path + " is " + what + ", not a file";
  return -EINVAL;
}

}  // namespace

int open_state_file(FileSystem& fs, const std::string& path, unsigned flags, std::string* problem) {
  // Looked at first: a named pipe opened for writing without a reader fails with words that
  // would not say what is wrong.
  FileStatus before;
  if (fs.status_of(path, before, false) == 0 && before.kind != FileKind::missing &&
      before.kind != FileKind::regular)
    return refuse(path, before.kind, problem);
  const int fd = fs.open(path, flags | kOpenNonBlock | kOpenNoFollow, 0600);
  if (fd < 0) {
    if (fd != -ENOENT || (flags & kOpenCreate))
      *problem = path + ": " + (fd == -ELOOP ? "a symbolic link, not a file" : std::strerror(-fd));
    return fd;
  }
  FileStatus status;
  const int rc = fs.status(fd, status);
  if (rc == 0 && status.kind == FileKind::regular) return fd;
  fs.close(fd);
  if (rc != 0) {
    *problem = path + ": " + std::strerror(-rc);
    return rc;
  }
  return refuse(path, status.kind, problem);
}

}  // namespace recordia
