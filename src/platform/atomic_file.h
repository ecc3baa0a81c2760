// A file replaced as a whole: the new content goes to a temporary file beside it, which is
// flushed to disk and renamed over the file only when all of it has been written. A crash or
// an error leaves the old content or the new one, never a part.
#pragma once

#include <string>
#include <string_view>

namespace recordia {

class AtomicFile {
 public:
  // Creates the temporary file for the host path (no DOS name rules). Raises BasicError.
  explicit AtomicFile(std::string path);
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  // Without commit() the temporary file is removed and the file stays as it was.
  ~AtomicFile();

  // Appends bytes to the new content. Raises BasicError (the file stays as it was).
  void write(std::string_view bytes);
  // Flushes the new content to disk and puts it in place of the file. Raises BasicError.
  void commit();
  // The temporary file's descriptor, for new content written by other means (a copy inside
  // the kernel); valid until commit().
  int descriptor() const { return fd_; }

 private:
  void abandon();
  std::string path_;
  std::string temp_;
  int fd_ = -1;
};

}  // namespace recordia
