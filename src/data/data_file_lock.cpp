#include "data/data_file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "data/data_file_name.h"
#include "platform/crash_test_hook.h"
#include "platform/file_services.h"

namespace recordia {

namespace {

// How often a lock is taken again when the record file was replaced (by a restore) between
// its opening and its locking. A restore replaces it once, so a few tries are plenty.
constexpr int kLockAttempts = 8;

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

DataFileLock& DataFileLock::operator=(DataFileLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

DataFileLock::~DataFileLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool DataFileLock::holds(std::string_view name) const {
  struct stat locked;
  struct stat named;
  if (fd_ < 0 || ::fstat(fd_, &locked) != 0) return false;
  return ::stat(resolve_path(name).c_str(), &named) == 0 && same_file(locked, named);
}

std::optional<DataFileLock> lock_data_file(std::string_view name) {
  check_data_file_name(name);
  const std::string path = resolve_path(name);
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
      before_file_write();
      fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    }
    if (fd < 0) raise_create_errno(errno);
    DataFileLock lock(fd);
    int rc;
    do {
      rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
      if (errno == EWOULDBLOCK) return std::nullopt;
      raise_errno(errno);
    }
    // The file locked must still be the one the name names: a restore that renamed another
    // file over it in the meantime leaves this one unlinked, and the lock worthless.
    if (lock.holds(name)) return lock;
  }
  return std::nullopt;
}

}  // namespace recordia
