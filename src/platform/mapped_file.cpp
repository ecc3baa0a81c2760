/*
 * Offers a file's bytes as one view, backed by a private read-only mapping or by a string the
 * object owns. open() tries the mapping first and falls back to reading; the destructor unmaps
 * only what was mapped.
 */
#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "platform/file_services.h"

namespace recordia {

MappedFile::~MappedFile() {
  if (map_) ::munmap(map_, map_length_);
}

bool MappedFile::open(const std::string& path, int* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = errno;
    return false;
  }
  struct stat st;
  // mmap refuses a length of 0, so an empty file takes the reading path too.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    void* map = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (map != MAP_FAILED) {
      ::madvise(map, static_cast<std::size_t>(st.st_size), MADV_SEQUENTIAL);
      ::close(fd);
      // The mapping outlives its closed descriptor.
      map_ = map;
      map_length_ = static_cast<std::size_t>(st.st_size);
      bytes_ = std::string_view(static_cast<const char*>(map_), map_length_);
      return true;
    }
  }
  ::close(fd);
  std::optional<std::string> content =
      read_host_file(posix_file_system(), path, std::numeric_limits<std::size_t>::max() - 1, error);
  if (!content) return false;
  read_ = std::move(*content);
  bytes_ = read_;
  return true;
}

}  // namespace recordia
