// The host's file system with chosen failures, for tests of real files: every operation goes
// to the POSIX file system unless the fault function, given the operation's name ("open",
// "rename", ...) and path (for "sync" and "truncate", the path the descriptor was opened by;
// empty for the other operations on a descriptor), returns an errno value, which the
// operation then fails with.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/file_system.h"

namespace recordia::testing {

class FailingFileSystem : public FileSystem {
 public:
  using Fault = std::function<int(const std::string& operation, const std::string& path)>;
  // The fault function must not be empty: it is called without a check, and an empty std::function
  // throws when called.
  explicit FailingFileSystem(Fault fault) : fault_(std::move(fault)) {}

  int open(const std::string& path, unsigned flags, unsigned mode = 0644) override {
    if (int err = fault_("open", path)) return -err;
    const int fd = host().open(path, flags, mode);
    if (fd >= 0) paths_[fd] = path;
    return fd;
  }
  int close(int fd) override {
    paths_.erase(fd);
    return host().close(fd);
  }
  long long pread(int fd, char* b, std::size_t n, std::uint64_t o) override {
    if (int err = fault_("pread", "")) return -err;
    return host().pread(fd, b, n, o);
  }
  long long pwrite(int fd, const char* b, std::size_t n, std::uint64_t o) override {
    if (int err = fault_("pwrite", "")) return -err;
    return host().pwrite(fd, b, n, o);
  }
  long long read(int fd, char* b, std::size_t n) override {
    if (int err = fault_("read", "")) return -err;
    return host().read(fd, b, n);
  }
  long long write(int fd, const char* b, std::size_t n) override {
    if (int err = fault_("write", "")) return -err;
    return host().write(fd, b, n);
  }
  int sync(int fd) override {
    if (int err = fault_("sync", path_of(fd))) return -err;
    return host().sync(fd);
  }
  int truncate(int fd, std::uint64_t length) override {
    if (int err = fault_("truncate", path_of(fd))) return -err;
    return host().truncate(fd, length);
  }
  int change_mode(int fd, unsigned mode) override { return host().change_mode(fd, mode); }
  int status(int fd, FileStatus& out) override { return host().status(fd, out); }
  int status_of(const std::string& path, FileStatus& out, bool follow = true) override {
    return host().status_of(path, out, follow);
  }
  int real_path(const std::string& path, std::string& out) override {
    return host().real_path(path, out);
  }
  int lock(int fd) override { return host().lock(fd); }
  int wait_writable(int fd, int timeout_ms) override { return host().wait_writable(fd, timeout_ms); }
  int link(const std::string& from, const std::string& to) override {
    if (int err = fault_("link", to)) return -err;
    return host().link(from, to);
  }
  int rename(const std::string& from, const std::string& to) override {
    if (int err = fault_("rename", to)) return -err;
    return host().rename(from, to);
  }
  int remove(const std::string& path) override { return host().remove(path); }
  int sync_folder(const std::string& path) override { return host().sync_folder(path); }
  int list_folder(const std::string& path, std::vector<std::string>& names) override {
    return host().list_folder(path, names);
  }
  long long copy_content(int from_fd, int to_fd) override {
    if (int err = fault_("copy", "")) return -err;
    return host().copy_content(from_fd, to_fd);
  }
  unsigned long long free_bytes(const std::string& path) override {
    return host().free_bytes(path);
  }

 private:
  static FileSystem& host() { return posix_file_system(); }
  std::string path_of(int fd) const {
    auto it = paths_.find(fd);
    return it == paths_.end() ? std::string() : it->second;
  }
  Fault fault_;
  std::map<int, std::string> paths_;
};

}  // namespace recordia::testing
