#include "platform/rereadable_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace recordia {

namespace {}  // namespace

std::string temporary_copy_folder() {
  const char* dir = std::getenv("TMPDIR");
  return dir && *dir ? std::string(dir) : std::string("/tmp");
}

namespace {

// A temporary file for the copy, made exclusively under a name of its own in folder and
// removed at once. Returns a descriptor or -errno.
int unnamed_temporary_file(FileSystem& fs, const std::string& folder) {
  std::random_device random;
  for (int attempt = 0;; ++attempt) {
    const std::string name =
        folder + "/recordia-copy-" + std::to_string(::getpid()) + "-" + std::to_string(random());
    const int fd =
        fs.open(name, kOpenReadWrite | kOpenCreate | kOpenExclusive | kOpenNoFollow, 0600);
    if (fd == -EEXIST && attempt < 100) continue;
    if (fd >= 0) fs.remove(name);
    return fd;
  }
}

// Copies what from gives until its end into to, in folder. Returns 0 or -errno; a failed write
// sets *failed_folder to folder.
int copy_stream(FileSystem& fs, int from, int to, std::string* failed_folder,
                const std::string& folder) {
  std::string buffer(64 * 1024, '\0');
  for (;;) {
    const long long n = fs.read(from, buffer.data(), buffer.size());
    if (n < 0) return static_cast<int>(n);
    if (n == 0) return 0;
    if (const int error = write_all(fs, to, buffer.data(), static_cast<std::size_t>(n));
        error != 0) {
      *failed_folder = folder;
      return error;
    }
  }
}

}  // namespace

RereadableFile::~RereadableFile() {
  if (fd_ >= 0) fs_.close(fd_);
}

bool RereadableFile::open(const std::string& path, int* error, Devices devices) {
  failed_copy_folder_.clear();
  const int fd = fs_.open(path, kOpenRead);
  if (fd < 0) {
    if (error) *error = -fd;
    return false;
  }
  FileStatus st;
  int failed = fs_.status(fd, st);
  if (failed == 0 && st.kind == FileKind::directory) failed = -EISDIR;
  if (failed == 0 && st.kind == FileKind::device && devices == Devices::refuse &&
      !fs_.is_terminal(fd)) {
    fs_.close(fd);
    if (error) *error = kDeviceRefused;
    return false;
  }
  if (failed == 0 && st.kind == FileKind::regular) {
    fd_ = fd;
    return true;
  }
  int copy = -1;
  if (failed == 0) {
    const std::string folder = temporary_copy_folder();
    copy = unnamed_temporary_file(fs_, folder);
    // Only a copy that could not be made or written is the folder's fault; a failed read of
    // the stream is the stream's.
    if (copy < 0) {
      failed = copy;
      failed_copy_folder_ = folder;
    } else {
      failed = copy_stream(fs_, fd, copy, &failed_copy_folder_, folder);
    }
  }
  fs_.close(fd);
  if (failed != 0) {
    if (copy >= 0) fs_.close(copy);
    if (error) *error = -failed;
    return false;
  }
  fd_ = copy;
  return true;
}

int RereadableFile::read_pieces(const std::function<bool(std::string_view)>& take) const {
  std::string buffer(64 * 1024, '\0');
  for (std::uint64_t at = 0;;) {
    // The explicit offset, counted from 0, lets each call begin at the start wherever earlier
    // reads ended.
    const long long n = fs_.pread(fd_, buffer.data(), buffer.size(), at);
    if (n < 0) return static_cast<int>(-n);
    if (n == 0) return 0;
    // A stop asked for by take gives 0, just like the end of the file.
    if (!take(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return 0;
    at += static_cast<std::uint64_t>(n);
  }
}

}  // namespace recordia
