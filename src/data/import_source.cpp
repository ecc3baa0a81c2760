#include "data/import_source.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace recordia {

namespace {

// An unnamed file for the copy: O_TMPFILE where the file system has it, else a file made
// by mkstemp and unlinked at once. Returns -1 with errno set on failure.
int unnamed_temporary_file() {
  const char* dir = ::getenv("TMPDIR");
  const std::string folder = dir && *dir ? dir : "/tmp";
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  std::string name = folder + "/recordia-import-XXXXXX";
  fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) ::unlink(name.c_str());
  return fd;
}

// Copies what fd gives until its end into to. Returns 0 or the errno of the failure.
int copy_stream(int from, int to) {
  std::string buffer(64 * 1024, '\0');
  for (;;) {
    const ssize_t n = ::read(from, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    std::size_t done = 0;
    while (done < static_cast<std::size_t>(n)) {
      const ssize_t w = ::write(to, buffer.data() + done, static_cast<std::size_t>(n) - done);
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return errno;
      done += static_cast<std::size_t>(w);
    }
  }
}

}  // namespace

ImportSource::~ImportSource() {
  if (fd_ >= 0) ::close(fd_);
}

bool ImportSource::open(const std::string& path, int* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = errno;
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    if (error) *error = errno;
    ::close(fd);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    if (error) *error = EISDIR;
    ::close(fd);
    return false;
  }
  if (S_ISREG(st.st_mode)) {
    fd_ = fd;
    return true;
  }
  const int copy = unnamed_temporary_file();
  const int failed = copy < 0 ? errno : copy_stream(fd, copy);
  ::close(fd);
  if (failed != 0) {
    if (copy >= 0) ::close(copy);
    if (error) *error = failed;
    return false;
  }
  fd_ = copy;
  return true;
}

}  // namespace recordia
