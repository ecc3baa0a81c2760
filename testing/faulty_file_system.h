// A file system in memory that fails on purpose, for crash and error tests: counted from when
// it is armed, its nth operation either fails with an errno value, or loses power (the
// memory file system's power cut) and fails, and so does every operation after it until
// power_on(). Operations that only look (status, list) count as well, so that a test looping
// n from 1 until a command no longer reaches n has hit every point of the command.
#pragma once

#include "testing/memory_file_system.h"

namespace recordia {

class FaultyFileSystem : public MemoryFileSystem {
 public:
  // The nth operation from now fails with err (one operation only).
  void fail_at(long n, int err);
  // Power is lost just before the nth operation from now: it and all after it fail with EIO.
  void lose_power_at(long n);
  // Power back on: operations work again (on what the power cut left); disarms.
  void power_on();
  // True when the armed point was reached.
  bool fault_happened() const { return fault_happened_; }
  bool power_is_off() const { return power_off_; }
  // Operations counted since the last arming.
  long operations() const { return count_; }

  int open(const std::string& path, unsigned flags, unsigned mode = 0644) override;
  int close(int fd) override;
  long long pread(int fd, char* buffer, std::size_t length, std::uint64_t offset) override;
  long long pwrite(int fd, const char* buffer, std::size_t length,
                   std::uint64_t offset) override;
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

 private:
  // 0 when the operation may go ahead, else the negative errno value it returns.
  int step();

  long count_ = 0;
  long fault_at_ = 0;  // 0: not armed
  int fault_errno_ = 0;
  bool power_cut_ = false;
  bool power_off_ = false;
  bool fault_happened_ = false;
};

}  // namespace recordia
