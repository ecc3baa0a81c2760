// The lock of a data file: while one program holds it, no other program opens that data file,
// so two programs never append at the same place or rewrite each other's records.
//
// The lock is an exclusive flock on the record file, taken through a descriptor of its own
// (opened with O_CLOEXEC, so the command shell and printer commands never inherit it). It is
// held for as long as the DataFileLock lives; the kernel also drops it when the program ends in
// any way, a crash or a kill included. It is advisory: every mode of the program that writes a
// data file (the full-screen program, `--import`, `--restore`) takes it first.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace recordia {

class DataFileLock {
 public:
  DataFileLock(DataFileLock&& other) noexcept
      : fs_(other.fs_), fd_(other.fd_), notes_(std::move(other.notes_)) {
    other.fd_ = -1;
  }
  DataFileLock& operator=(DataFileLock&& other) noexcept;
  DataFileLock(const DataFileLock&) = delete;
  DataFileLock& operator=(const DataFileLock&) = delete;
  ~DataFileLock();

  // True when this lock is on the record file that the data file name names now (the same
  // file on disk, whatever spelling of the name).
  bool holds(std::string_view name) const;
  // What taking the lock put right (a step that a kill left unfinished, taken back), one line
  // each, for the user to hear of.
  const std::vector<std::string>& notes() const { return notes_; }

 private:
  friend std::optional<DataFileLock> lock_data_file(FileSystem& fs, std::string_view name);
  DataFileLock(FileSystem& fs, int fd) : fs_(&fs), fd_(fd) {}
  FileSystem* fs_;
  int fd_;
  std::vector<std::string> notes_;
};

// Takes the lock of data file `name` (a DOS-style name as the user types it, in upper case).
// Checks the name first (check_data_file_name: error 64 before anything is created), then opens
// the record file, creating an empty one when none exists, and locks it. Returns nothing when
// another program (or another DataFileLock of this one) holds the lock; nothing of the data file
// is then read or written. Raises BasicError when the name is bad, the record file is not a
// regular file (75, before anything is opened or created), or the record file cannot be
// opened or created (76 path not found, 70 permission denied, ...).
std::optional<DataFileLock> lock_data_file(FileSystem& fs, std::string_view name);

}  // namespace recordia
