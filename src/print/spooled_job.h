// One job as a PDF destination keeps it until it is drawn: its bytes and where its labels and
// its text that is no label begin. The bytes of a job past its first 64 KB go into an unnamed
// temporary file through the seam, so a printout of any length holds no more than that in
// memory; a job's marks are a few bytes a label.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/printer_stream.h"
#include "platform/file_system.h"
#include "print/spool_file.h"

namespace recordia {

class SpooledJob {
 public:
  explicit SpooledJob(FileSystem& fs) : fs_(&fs) {}

  // Appends bytes. Raises BasicError (a printer error number) when the spool cannot be made
  // or written.
  void write(std::string_view bytes);
  // The next byte written begins a label; text that is no label.
  void mark_label() { label_starts_.push_back(size_); }
  void mark_plain() { plain_starts_.push_back(size_); }
  // The user has set the printer to condensed printing for this job.
  void mark_set_condensed() { set_condensed_ = true; }

  std::uint64_t size() const { return size_; }
  const std::vector<std::size_t>& label_starts() const { return label_starts_; }
  const std::vector<std::size_t>& plain_starts() const { return plain_starts_; }

  // The job as a stream to read from its start, as often as needed, while this job lives.
  // A failed read gives the printer error number.
  PrinterStream stream() const;

 private:
  FileSystem* fs_;
  std::unique_ptr<SpoolFile> spool_;  // the bytes before tail_, once there are many
  std::string tail_;                  // the last bytes written, up to 64 KB
  std::uint64_t size_ = 0;
  std::vector<std::size_t> label_starts_;
  std::vector<std::size_t> plain_starts_;
  bool set_condensed_ = false;
};

}  // namespace recordia
