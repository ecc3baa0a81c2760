#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/file_system.h"

namespace recordia {

namespace {

FileKind kind_of(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::regular;
  if (S_ISDIR(mode)) return FileKind::directory;
  if (S_ISFIFO(mode)) return FileKind::fifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::device;
  if (S_ISLNK(mode)) return FileKind::symlink;
  return FileKind::other;
}

void fill_status(const struct stat& st, FileStatus& out) {
  out.kind = kind_of(st.st_mode);
  out.size = static_cast<std::uint64_t>(st.st_size);
  out.mode = static_cast<unsigned>(st.st_mode & 07777);
  out.device = static_cast<std::uint64_t>(st.st_dev);
  out.inode = static_cast<std::uint64_t>(st.st_ino);
  out.links = static_cast<std::uint64_t>(st.st_nlink);
  // Seconds and nanoseconds become one number that compares directly: 2 s and 5 ns give
  // 2000000005.
  const auto nanoseconds = [](const timespec& t) {
    return static_cast<std::uint64_t>(t.tv_sec) * 1000000000u +
           static_cast<std::uint64_t>(t.tv_nsec);
  };
  out.modified = nanoseconds(st.st_mtim);
  out.changed = nanoseconds(st.st_ctim);
}

int posix_flags(unsigned flags) {
  int f = O_CLOEXEC;
  // Tested before kOpenWrite, and against the whole mask, so that flags which merely share a bit
  // with kOpenReadWrite do not count as read-write.
  if ((flags & kOpenReadWrite) == kOpenReadWrite)
    f |= O_RDWR;
  else if (flags & kOpenWrite)
    f |= O_WRONLY;
  else
    f |= O_RDONLY;
  if (flags & kOpenCreate) f |= O_CREAT;
  if (flags & kOpenExclusive) f |= O_EXCL;
  if (flags & kOpenTruncate) f |= O_TRUNC;
  if (flags & kOpenAppend) f |= O_APPEND;
  if (flags & kOpenNoFollow) f |= O_NOFOLLOW;
  if (flags & kOpenNonBlock) f |= O_NONBLOCK;
  // A terminal opened as a printer never becomes the program's controlling terminal.
  f |= O_NOCTTY;
  return f;
}

// -errno of the last failed call.
long long failed() { return -static_cast<long long>(errno); }

class PosixFileSystem final : public FileSystem {
 public:
  int open(const std::string& path, unsigned flags, unsigned mode) override {
    int fd;
    do {
      fd = ::open(path.c_str(), posix_flags(flags), static_cast<mode_t>(mode));
    } while (fd < 0 && errno == EINTR);
    return fd >= 0 ? fd : -errno;
  }
  int close(int fd) override { return ::close(fd) == 0 ? 0 : -errno; }
  long long pread(int fd, char* buffer, std::size_t length, std::uint64_t offset) override {
    ssize_t n;
    do {
      n = ::pread(fd, buffer, length, static_cast<off_t>(offset));
    } while (n < 0 && errno == EINTR);
    return n >= 0 ? n : failed();
  }
  long long pwrite(int fd, const char* buffer, std::size_t length, std::uint64_t offset) override {
    ssize_t n;
    do {
      n = ::pwrite(fd, buffer, length, static_cast<off_t>(offset));
    } while (n < 0 && errno == EINTR);
    return n >= 0 ? n : failed();
  }
  long long read(int fd, char* buffer, std::size_t length) override {
    ssize_t n;
    do {
      n = ::read(fd, buffer, length);
    } while (n < 0 && errno == EINTR);
    return n >= 0 ? n : failed();
  }
  long long write(int fd, const char* buffer, std::size_t length) override {
    ssize_t n;
    do {
      n = ::write(fd, buffer, length);
    } while (n < 0 && errno == EINTR);
    return n >= 0 ? n : failed();
  }
  int sync(int fd) override {
    // A pipe or a terminal has nothing to flush.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) return -errno;
    return 0;
  }
  int truncate(int fd, std::uint64_t length) override {
    return ::ftruncate(fd, static_cast<off_t>(length)) == 0 ? 0 : -errno;
  }
  int change_mode(int fd, unsigned mode) override {
    return ::fchmod(fd, static_cast<mode_t>(mode)) == 0 ? 0 : -errno;
  }
  int status(int fd, FileStatus& out) override {
    struct stat st;
    if (::fstat(fd, &st) != 0) return -errno;
    fill_status(st, out);
    return 0;
  }
  int status_of(const std::string& path, FileStatus& out, bool follow) override {
    struct stat st;
    const int rc = follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    if (rc != 0) {
      out = FileStatus{};
      return -errno;
    }
    fill_status(st, out);
    return 0;
  }
  int real_path(const std::string& path, std::string& out) override {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return -errno;
    out = resolved;
    std::free(resolved);
    return 0;
  }
  int lock(int fd) override {
    int rc;
    do {
      rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : -errno;
  }
  int lock_waiting(int fd) override { return ::flock(fd, LOCK_EX) == 0 ? 0 : -errno; }
  int wait_writable(int fd, int timeout_ms) override {
    pollfd p{fd, POLLOUT, 0};
    const int ready = ::poll(&p, 1, timeout_ms);
    if (ready < 0) return errno == EINTR ? 0 : -errno;
    if (ready == 0) return 0;
    if ((p.revents & (POLLERR | POLLHUP | POLLNVAL)) && !(p.revents & POLLOUT)) return -EIO;
    return 1;
  }
  int link(const std::string& from, const std::string& to) override {
    return ::link(from.c_str(), to.c_str()) == 0 ? 0 : -errno;
  }
  int rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : -errno;
  }
  int remove(const std::string& path) override { return ::unlink(path.c_str()) == 0 ? 0 : -errno; }
  int sync_folder(const std::string& path) override {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -errno;
    int rc = ::fsync(fd) == 0 || errno == EINVAL ? 0 : -errno;
    ::close(fd);
    return rc;
  }
  int list_folder(const std::string& path, std::vector<std::string>& names) override {
    DIR* d = ::opendir(path.empty() ? "." : path.c_str());
    if (!d) return -errno;
    names.clear();
    while (dirent* entry = ::readdir(d)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(std::move(name));
    }
    ::closedir(d);
    return 0;
  }
  long long copy_content(int from_fd, int to_fd) override;
  bool is_terminal(int fd) override { return ::isatty(fd) == 1; }
  unsigned long long free_bytes(const std::string& path) override {
    struct statvfs vfs;
    if (::statvfs(path.empty() ? "." : path.c_str(), &vfs) != 0) return 0;
    return static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize;
  }
};

// Copies from_fd from its first byte to the end of to_fd, and returns the bytes copied or -errno.
// On a failure the pieces already copied stay in the target.
long long PosixFileSystem::copy_content(int from_fd, int to_fd) {
  struct stat in_st;
  struct stat out_st;
  if (::fstat(from_fd, &in_st) != 0 || ::fstat(to_fd, &out_st) != 0) return failed();
  const off_t size = in_st.st_size;
  // A clone shares the blocks where the file system can (btrfs, XFS): only into an empty file.
  if (out_st.st_size == 0 && ::ioctl(to_fd, FICLONE, from_fd) == 0) return size;
  // In pieces inside the kernel, each sent on its way to the disk as soon as it is copied, so
  // that the flush at the end has little left to wait for.
  constexpr off_t kPiece = off_t{16} << 20;
  // The target's old length is the origin of every write: with 100 bytes there already, source
  // byte 0 goes to offset 100.
  const off_t base = out_st.st_size;
  off_t done = 0;
  while (done < size) {
    // Both offsets are made anew from done in each round, because the kernel advances the
    // variables it is given. The positions of the two descriptors do not move.
    loff_t in_offset = done;
    loff_t out_offset = base + done;
    ssize_t n = ::copy_file_range(from_fd, &in_offset, to_fd, &out_offset,
                                  static_cast<std::size_t>(std::min(kPiece, size - done)), 0);
    if (n > 0) {
      ::sync_file_range(to_fd, base + done, n, SYNC_FILE_RANGE_WRITE);
      // The kernel may copy less than a piece; counting n keeps the next round exact.
      done += n;
      continue;
    }
    if (n == 0) return done;  // the source got shorter: what there is
    if (errno == EINTR) continue;
    // These errors mean that this pair of files cannot be copied this way. The break keeps done,
    // so the buffer loop goes on from there and repeats nothing.
    if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL) break;
    return failed();
  }
  if (done >= size) return done;
  // No copy inside the kernel between these files: the plain way, for the rest.
  std::vector<char> buffer(1 << 20);
  while (true) {
    // This is the class's own pread, which repeats after a signal. It reads until the end rather
    // than to size, so bytes added to the source meanwhile are copied too.
    long long got = pread(from_fd, buffer.data(), buffer.size(), static_cast<std::uint64_t>(done));
    if (got < 0) return got;
    if (got == 0) return done;
    if (int rc = write_all_at(*this, to_fd, buffer.data(), static_cast<std::size_t>(got),
                              static_cast<std::uint64_t>(base + done)))
      return rc;
    done += got;
  }
}

}  // namespace

FileSystem& posix_file_system() {
  // Built at the first call; C++ guarantees that this happens once even with several threads.
  static PosixFileSystem fs;
  return fs;
}

}  // namespace recordia
