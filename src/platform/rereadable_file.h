// A file open for reading by pread from any offset, so that a reader (an import, the PDF
// renderer) can read it more than once in windows of bounded size. A regular file is read where it
// is, never mapped (a file another program shortens is a short read, not a fault); anything else (a
// pipe, a terminal, a device) is first copied into a temporary file that is removed at once, so
// only the open descriptor holds it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace recordia {

class RereadableFile {
 public:
  explicit RereadableFile(FileSystem& fs) : fs_(fs) {}
  RereadableFile(const RereadableFile&) = delete;
  RereadableFile& operator=(const RereadableFile&) = delete;
  ~RereadableFile();

  // What open does with a device that is no terminal (a disk, /dev/zero, /dev/urandom):
  // copy it as any stream, or refuse it at once (such a stream may never end).
  enum class Devices { copy, refuse };
  // The *error of a device refused (no errno value is negative).
  static constexpr int kDeviceRefused = -1;

  // Opens a host path (no DOS name rules). Returns false with the errno in *error when the
  // file cannot be opened or read (or copied), or with kDeviceRefused.
  bool open(const std::string& path, int* error, Devices devices = Devices::copy);

  // After a failed open: the folder of the temporary copy when it was the copy that could not
  // be made or written there (a TMPDIR that does not exist, a full disk), so that the message
  // names the folder and not the file; empty when the file itself failed.
  const std::string& failed_copy_folder() const { return failed_copy_folder_; }

  // The descriptor of the file system to read by pread; valid while this object lives.
  int descriptor() const { return fd_; }

  // Hands the whole file from its start to take in pieces of up to 64 KB, until take returns
  // false. Returns 0 or the errno of a failed read.
  int read_pieces(const std::function<bool(std::string_view)>& take) const;

 private:
  FileSystem& fs_;
  int fd_ = -1;
  std::string failed_copy_folder_;
};

// Where the copy of a stream goes: $TMPDIR, else /tmp.
std::string temporary_copy_folder();

}  // namespace recordia
