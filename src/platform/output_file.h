// The whole-file output of a command-line mode (an export, a PDF): a device or a named pipe
// given as the output is written through, so that a node is never replaced by a regular file;
// anything else is replaced atomically (AtomicFile), whole or not at all.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/atomic_file.h"
#include "platform/file_system.h"

namespace recordia {

class OutputFile {
 public:
  // Opens the device or named pipe at the host path, or makes the new file's temporary. The
  // new file gets mode when it is given; else a replaced file keeps its own and a new one gets
  // the permissions the umask leaves. Raises BasicError.
  OutputFile(FileSystem& fs, const std::string& path, unsigned mode = 0);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Appends bytes. Raises BasicError (with the host's errno).
  void write(std::string_view bytes);
  // Puts a new file in place; nothing more for a device or a pipe. Raises BasicError.
  void commit();
  // Whether the output is a device or a named pipe, written through.
  bool written_through() const { return device_ >= 0; }

 private:
  FileSystem& fs_;
  std::unique_ptr<AtomicFile> file_;
  int device_ = -1;
};

}  // namespace recordia
