// A file system that fails on purpose, for crash and error tests. It passes every operation to
// another file system (a MemoryFileSystem, or the host's for tests of real files) except where
// a fault is set:
//   - fail_at(n, err): the nth operation from the arming fails with err, that one only;
//   - lose_power_at(n), over a MemoryFileSystem only: the power goes just before the nth
//     operation, which fails with EIO as every one after it does until power_on(); the memory
//     file system stays as it stood at the cut, its pending changes neither kept nor lost
//     until power_on() chooses (MemoryFileSystem::after_power_cut tries other choices);
//   - fail_when(fault): before each operation fault(operation, path) is asked, and an errno
//     value it returns fails the operation (0 lets it go ahead; it may only watch);
//   - leave_out_syncs(which): a sync for which which(operation, path) is true reports success
//     and does nothing, as if the program had never asked for it.
// Operations are named as FileSystem names them ("open", "pwrite", "sync", "sync_folder",
// ...), copy_content as "copy" (one operation: the file system under it copies). The path of
// an operation on a descriptor is the one it was opened by, of link and rename the new name;
// caller() tells where in the program it was called from.
// Operations that only look (status, list) count as well, so that a test looping n from 1
// until a command no longer reaches n has hit every point of the command.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/forwarding_file_system.h"
#include "testing/memory_file_system.h"

namespace recordia {

class FaultyFileSystem : public ForwardingFileSystem {
 public:
  // Returns 0 to let the operation go ahead, or the errno value it fails with.
  using Fault = std::function<int(const std::string& operation, const std::string& path)>;
  using SyncChoice = std::function<bool(const std::string& operation, const std::string& path)>;

  // Faults over a file system in memory, power cuts included.
  explicit FaultyFileSystem(MemoryFileSystem& disk, Fault fault = {});
  // Faults over another file system (the host's); it has no power to cut.
  explicit FaultyFileSystem(FileSystem& target, Fault fault = {});

  // The nth operation from now fails with err (one operation only).
  void fail_at(long n, int err);
  // Power is lost just before the nth operation from now: it and all after it fail with EIO.
  // Raises std::logic_error over a file system that is not in memory.
  void lose_power_at(long n);
  // Power back on after a cut: the memory file system keeps what a power cut keeping the
  // pending changes chosen by keep leaves (MemoryFileSystem::lose_power; by default none of
  // them), and operations work again on it. Disarms.
  void power_on(const std::vector<bool>& keep = {});
  // Asks fault before every operation from now on (an empty one asks nothing).
  void fail_when(Fault fault) { fault_ = std::move(fault); }
  // Leaves out from now on every sync (of a file or of a folder) that which chooses.
  void leave_out_syncs(SyncChoice which) { leave_out_ = std::move(which); }

  // True when the armed point was reached.
  bool fault_happened() const { return fault_happened_; }
  bool power_is_off() const { return power_off_; }
  // Operations counted since the last arming.
  long operations() const { return count_; }
  // Where the operation under way was called from (the address it returns to), so that a
  // fault or a choice of syncs can tell one place of the program from another that makes the
  // same operation on the same file. The same place gives the same address all through a run
  // of the test program.
  const void* caller() const { return caller_; }

  int open(const std::string& path, unsigned flags, unsigned mode = 0644) override;
  int close(int fd) override;
  long long pread(int fd, char* buffer, std::size_t length, std::uint64_t offset) override;
  long long pwrite(int fd, const char* buffer, std::size_t length, std::uint64_t offset) override;
  long long read(int fd, char* buffer, std::size_t length) override;
  long long write(int fd, const char* buffer, std::size_t length) override;
  int sync(int fd) override;
  int truncate(int fd, std::uint64_t length) override;
  int change_mode(int fd, unsigned mode) override;
  int status(int fd, FileStatus& out) override;
  int status_of(const std::string& path, FileStatus& out, bool follow = true) override;
  int real_path(const std::string& path, std::string& out) override;
  int lock(int fd) override;
  int wait_writable(int fd, int timeout_ms) override;
  int link(const std::string& from, const std::string& to) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& path) override;
  int sync_folder(const std::string& path) override;
  int list_folder(const std::string& path, std::vector<std::string>& names) override;
  long long copy_content(int from_fd, int to_fd) override;

 private:
  // 0 when the operation may go ahead, else the negative errno value it returns.
  int step(const char* operation, const std::string& path);
  // The path a descriptor was opened by (empty for one this file system did not open).
  const std::string& path_of(int fd) const;
  // True when the sync is to be left out.
  bool left_out(const char* operation, const std::string& path) const;

  MemoryFileSystem* disk_ = nullptr;  // null over a file system that is not in memory
  Fault fault_;
  SyncChoice leave_out_;
  std::map<int, std::string> paths_;
  const void* caller_ = nullptr;
  long count_ = 0;
  long fault_at_ = 0;  // 0: not armed
  int fault_errno_ = 0;
  bool power_cut_ = false;  // the armed fault is a power cut
  bool power_off_ = false;
  bool fault_happened_ = false;
};

}  // namespace recordia
