// The file an import reads, open for reading by pread from any offset, so the importers can
// read it more than once in windows of bounded size. A regular file is read where it is,
// never mapped (a file another program shortens is a short read, not a fault); anything
// else (a pipe, a terminal, a device) is first copied into a temporary file that is removed
// at once, so only the open descriptor holds it.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace recordia {

class ImportSource {
 public:
  explicit ImportSource(FileSystem& fs) : fs_(fs) {}
  ImportSource(const ImportSource&) = delete;
  ImportSource& operator=(const ImportSource&) = delete;
  ~ImportSource();

  // Opens a host path (no DOS name rules). Returns false with the errno in *error when the
  // file cannot be opened or read (or copied).
  bool open(const std::string& path, int* error);

  // The descriptor of the file system to read by pread; valid while this object lives.
  int descriptor() const { return fd_; }

 private:
  FileSystem& fs_;
  int fd_ = -1;
};

}  // namespace recordia
