#include "platform/file_copy.h"

#include <string>

#include "platform/atomic_file.h"
#include "platform/file_services.h"

namespace recordia {

namespace {

// A descriptor of the seam, closed when it goes out of scope.
class Descriptor {
 public:
  Descriptor(FileSystem& fs, int fd) : fs_(fs), fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) fs_.close(fd_);
  }
  int get() const { return fd_; }

 private:
  FileSystem& fs_;
  int fd_;
};

}  // namespace

std::uint64_t copy_file_atomically(FileSystem& fs, std::string_view from, std::string_view to) {
  Descriptor in(fs, fs.open(resolve_path(fs, from), kOpenRead | kOpenNonBlock));
  if (in.get() < 0) raise_errno(-in.get());
  FileStatus st;
  if (int rc = fs.status(in.get(), st)) raise_errno(-rc);
  if (st.kind != FileKind::regular) raise_errno(EINVAL);
  // On disk before it replaces the target: a power cut leaves the old target or a whole copy;
  // on an error the temporary file goes and the target stays as it was.
  AtomicFile out(fs, resolve_path(fs, to));
  out.set_mode(st.mode);
  const long long copied = fs.copy_content(in.get(), out.descriptor());
  if (copied < 0) raise_errno(static_cast<int>(-copied));
  out.commit();
  return static_cast<std::uint64_t>(copied);
}

}  // namespace recordia
