#include "platform/file_copy.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/crash_test_hook.h"
#include "platform/file_services.h"

namespace recordia {

namespace {

// A descriptor closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// Copies size bytes by reads and writes. Returns 0 or an errno value.
int copy_by_reads(int in, int out, off_t from, off_t size) {
  std::vector<char> buffer(1 << 20);
  off_t done = from;
  while (done < size) {
    ssize_t got = ::pread(in, buffer.data(), buffer.size(), done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) break;  // the source got shorter: copy what there is
    ssize_t put = 0;
    while (put < got) {
      ssize_t w =
          ::pwrite(out, buffer.data() + put, static_cast<std::size_t>(got - put), done + put);
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return errno;
      put += w;
    }
    done += got;
  }
  return 0;
}

// Copies the whole of in (size bytes) into the empty file out. Returns 0 or an errno value.
int copy_contents(int in, int out, off_t size) {
  if (::ioctl(out, FICLONE, in) == 0) return 0;
  // In pieces, each sent on its way to the disk as soon as it is copied, so that the flush at
  // the end has little left to wait for.
  constexpr off_t kPiece = off_t{16} << 20;
  off_t done = 0;
  while (done < size) {
    loff_t in_offset = done;
    loff_t out_offset = done;
    ssize_t n = ::copy_file_range(in, &in_offset, out, &out_offset,
                                  static_cast<std::size_t>(std::min(kPiece, size - done)), 0);
    if (n > 0) {
      ::sync_file_range(out, done, n, SYNC_FILE_RANGE_WRITE);
      done += n;
      continue;
    }
    if (n == 0) return 0;  // the source got shorter
    if (errno == EINTR) continue;
    // No copy inside the kernel between these files: the plain way.
    if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)
      return copy_by_reads(in, out, done, size);
    return errno;
  }
  return 0;
}

}  // namespace

std::uint64_t copy_file_atomically(std::string_view from, std::string_view to) {
  const std::string from_path = resolve_path(from);
  Descriptor in(::open(from_path.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) raise_errno(errno);
  struct stat st;
  if (::fstat(in.get(), &st) != 0) raise_errno(errno);
  // On disk before it replaces the target: a power cut leaves the old target or a whole copy;
  // on an error the temporary file goes and the target stays as it was.
  AtomicFile out(resolve_path(to));
  before_file_write();
  if (int err = copy_contents(in.get(), out.descriptor(), st.st_size)) raise_errno(err);
  out.commit();
  return static_cast<std::uint64_t>(st.st_size);
}

}  // namespace recordia
