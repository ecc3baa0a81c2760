// A text as the content of an unnamed file in memory (memfd), for the readers that stream a
// file by pread.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <string_view>

namespace recordia {

class MemoryFile {
 public:
  explicit MemoryFile(std::string_view text) : fd_(::memfd_create("text", MFD_CLOEXEC)) {
    std::size_t done = 0;
    while (fd_ >= 0 && done < text.size()) {
      const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  ~MemoryFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace recordia
