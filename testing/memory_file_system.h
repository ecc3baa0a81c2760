// A file system held in memory, for tests: files, folders and named pipes by path, locks
// between descriptors, and a model of what is durable. A file's content is durable once it is
// synced; a name (created, renamed, removed) once its folder is synced. lose_power() throws
// away everything that is not durable, as a power cut would.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace recordia {

class MemoryFileSystem : public FileSystem {
 public:
  MemoryFileSystem();

  // Test set-up, all of it durable at once: a file with content (its folders are made too),
  // a folder, a named pipe.
  void put(const std::string& path, const std::string& bytes, unsigned mode = 0644);
  void make_folder(const std::string& path);
  void make_fifo(const std::string& path);
  // The content of a file, or nothing when there is none of that name.
  std::optional<std::string> get(const std::string& path) const;
  // Every file's path, sorted.
  std::vector<std::string> files() const;
  // The umask that new files' modes lose (022 unless set).
  void set_umask(unsigned mask) { umask_ = mask; }

  // A power cut: every descriptor is gone (with its lock), each file keeps only the content it
  // had when last synced, and each folder only the names it had when last synced.
  void lose_power();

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
  unsigned long long free_bytes(const std::string& path) override;

 private:
  struct Node {
    FileKind kind = FileKind::regular;
    std::string data;
    std::string synced;  // the content a power cut leaves
    unsigned mode = 0644;
    std::uint64_t inode = 0;
    int lock_holder = -1;
  };
  struct Descriptor {
    std::shared_ptr<Node> node;
    unsigned flags = 0;
    std::uint64_t position = 0;
  };
  using Names = std::map<std::string, std::shared_ptr<Node>>;

  static std::string normal(const std::string& path);
  // How many names the node has.
  std::uint64_t names_of(const std::shared_ptr<Node>& node) const;
  bool folder_exists(const std::string& folder) const;
  Descriptor* find(int fd);
  std::shared_ptr<Node> new_node(FileKind kind, unsigned mode);

  Names live_;     // the names as they are
  Names durable_;  // the names as a power cut leaves them
  std::set<std::string> folders_;
  std::map<int, Descriptor> open_;
  int next_fd_ = 3;
  std::uint64_t next_inode_ = 1;
  unsigned umask_ = 022;
};

}  // namespace recordia
