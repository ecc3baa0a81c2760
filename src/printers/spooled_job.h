// One job as a PDF destination keeps it until it is drawn: its bytes and where its labels and
// its text that is no label begin. The bytes past the first 64 KB, and the marks past the
// first 8,192, go into unnamed temporary files through the seam, so a printout of any length
// holds no more than that in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/printer_stream.h"
#include "platform/file_system.h"
#include "printers/spool_file.h"

namespace recordia {

class SpooledJob {
 public:
  explicit SpooledJob(FileSystem& fs) : fs_(&fs) {}

  // Appends bytes. Raises BasicError (a printer error number) when the spool cannot be made
  // or written.
  void write(std::string_view bytes);
  // The next byte written begins a label; text that is no label. Raise as write().
  void mark_label();
  void mark_plain();
  // The user has set the printer to condensed printing for this job.
  void mark_set_condensed() { set_condensed_ = true; }

  std::uint64_t size() const { return size_; }
  std::uint64_t labels() const { return labels_; }       // label marks
  std::uint64_t plain_marks() const { return plains_; }  // marks of text that is no label

  // Hands the job's bytes (without marks) from its start to take, in pieces of up to 64 KB,
  // until take returns false. Returns 0 or the printer error number of a failed read.
  int read_bytes(const std::function<bool(std::string_view)>& take) const;

  // The job as a stream to read from its start, as often as needed, while this job lives.
  // A failed read gives the printer error number.
  PrinterStream stream() const;

 private:
  void add_mark(bool label);

  FileSystem* fs_;
  std::unique_ptr<SpoolFile> spool_;  // the bytes before tail_, once there are many
  std::string tail_;                  // the last bytes written, up to 64 KB
  std::uint64_t size_ = 0;
  // Each mark is its offset times 2, plus 1 for a label.
  std::unique_ptr<SpoolFile> mark_spool_;  // the marks before mark_tail_
  std::vector<std::uint64_t> mark_tail_;   // the last marks, up to 8,192
  std::uint64_t labels_ = 0, plains_ = 0;
  bool set_condensed_ = false;
};

}  // namespace recordia
