/*
 * Supplies the parts of the file-system interface that need no host support, built on its virtual
 * operations so that they work over any implementation. The write helpers repeat short writes
 * until all bytes are out, and copy_content() relies on one of them for each block it reads.
 */
#include "platform/file_system.h"

#include <cerrno>

namespace recordia {

// The target's size is taken once, before the first write, and serves as the base for each block:
// with 100 bytes already there, a second block read at offset 65,536 is written at 65,636.
long long FileSystem::copy_content(int from_fd, int to_fd) {
  FileStatus out_status;
  if (int rc = status(to_fd, out_status)) return rc;
  std::vector<char> buffer(1 << 16);
  std::uint64_t done = 0;
  while (true) {
    const long long got = pread(from_fd, buffer.data(), buffer.size(), done);
    if (got < 0) return got;
    if (got == 0) return static_cast<long long>(done);
    if (int rc = write_all_at(*this, to_fd, buffer.data(), static_cast<std::size_t>(got),
                              out_status.size + done))
      return rc;
    done += static_cast<std::uint64_t>(got);
  }
}

bool FileSystem::is_terminal(int) { return false; }

int write_all_at(FileSystem& fs, int fd, const char* bytes, std::size_t length,
                 std::uint64_t offset) {
  std::size_t done = 0;
  while (done < length) {
    const long long n = fs.pwrite(fd, bytes + done, length - done, offset + done);
    if (n < 0) return static_cast<int>(n);
    if (n == 0) return -EIO;  // a write that makes no progress
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int write_all(FileSystem& fs, int fd, const char* bytes, std::size_t length) {
  std::size_t done = 0;
  while (done < length) {
    const long long n = fs.write(fd, bytes + done, length - done);
    if (n < 0) return static_cast<int>(n);
    if (n == 0) return -EIO;  // a write that makes no progress
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

std::string folder_of(const std::string& path) {
  const std::size_t cut = path.find_last_of('/');
  if (cut == std::string::npos) return ".";
  // For "/X" the cut is at 0, where substr() would give an empty path instead of the root.
  if (cut == 0) return "/";
  return path.substr(0, cut);
}

}  // namespace recordia
