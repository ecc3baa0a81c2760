// A file system that hands every operation to another one, unchanged. It is the base of a file
// system that changes a few operations of another (fails some, counts them, keeps some files
// elsewhere): such a one overrides only the operations it changes and calls the forwarding
// one for the rest, so a new operation of FileSystem needs no change in it.
#pragma once

#include "platform/file_system.h"

namespace recordia {

class ForwardingFileSystem : public FileSystem {
 public:
  // Every operation goes to target, which must outlive this file system.
  explicit ForwardingFileSystem(FileSystem& target) : target_(target) {}

  // The file system the operations go to.
  FileSystem& target() const { return target_; }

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
  // The target's copy, done its way (inside the kernel for the host's): the pieces it reads
  // and writes do not pass through this file system.
  long long copy_content(int from_fd, int to_fd) override;
  unsigned long long free_bytes(const std::string& path) override;
  bool is_terminal(int fd) override;

 private:
  FileSystem& target_;
};

}  // namespace recordia
