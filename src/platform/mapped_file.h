// The whole content of a file as one read-only view, for files too large to copy cheaply (an
// imported file): a regular file is mapped into memory, anything else (a pipe, a terminal)
// is read into memory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace recordia {

class MappedFile {
 public:
  MappedFile() = default;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  // Opens a host path (no DOS name rules). Returns false with the errno in *error when the
  // file cannot be opened or read.
  bool open(const std::string& path, int* error);

  // The content; valid while this object lives.
  std::string_view bytes() const { return bytes_; }

 private:
  void* map_ = nullptr;
  std::size_t map_length_ = 0;
  std::string read_;  // the content when it could not be mapped
  std::string_view bytes_;
};

}  // namespace recordia
