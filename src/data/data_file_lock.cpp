#include "data/data_file_lock.h"

#include <cerrno>
#include <string>

#include "data/data_file_name.h"
#include "data/data_file_recovery.h"
#include "data/record_file.h"
#include "platform/file_services.h"
#include "platform/jumps.h"

namespace recordia {

namespace {

// How often a lock is taken again when the record file was replaced (by a restore) between
// its opening and its locking. A restore replaces it once, so a few tries are plenty.
constexpr int kLockAttempts = 8;

bool same_file(const FileStatus& a, const FileStatus& b) {
  return a.device == b.device && a.inode == b.inode;
}

}  // namespace

DataFileLock& DataFileLock::operator=(DataFileLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) fs_->close(fd_);
    fs_ = other.fs_;
    fd_ = other.fd_;
    notes_ = std::move(other.notes_);
    other.fd_ = -1;
  }
  return *this;
}

DataFileLock::~DataFileLock() {
  if (fd_ >= 0) fs_->close(fd_);
}

bool DataFileLock::holds(std::string_view name) const {
  FileStatus locked;
  FileStatus named;
  if (fd_ < 0 || fs_->status(fd_, locked) != 0) return false;
  return fs_->status_of(resolve_path(*fs_, name), named) == 0 && same_file(locked, named);
}

std::optional<DataFileLock> lock_data_file(FileSystem& fs, std::string_view name) {
  check_data_file_name(fs, name);
  // A named pipe or a device in the record file's place is refused before anything is opened.
  check_record_file_kind(fs, name);
  const std::string path = resolve_path(fs, name);
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    int fd = fs.open(path, kOpenReadWrite | kOpenNonBlock);
    if (fd == -ENOENT) fd = fs.open(path, kOpenReadWrite | kOpenCreate | kOpenNonBlock);
    if (fd < 0) raise_create_errno(-fd);
    DataFileLock lock(fs, fd);
    FileStatus st;
    if (fs.status(fd, st) == 0 && st.kind != FileKind::regular) throw BasicError{75};
    if (int rc = fs.lock(fd)) {
      if (rc == -EWOULDBLOCK) return std::nullopt;
      raise_errno(-rc);
    }
    // The file locked must still be the one the name names: a restore that renamed another
    // file over it in the meantime leaves this one unlinked, and the lock worthless.
    if (lock.holds(name)) {
      // Holding the lock, this program is the only one that may put right what a run that
      // was killed, or lost its power, left half done.
      lock.notes_ = recover_data_file(fs, name);
      return lock;
    }
  }
  return std::nullopt;
}

}  // namespace recordia
