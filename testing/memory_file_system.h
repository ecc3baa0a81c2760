// A file system held in memory, for tests: files, folders and named pipes by path, locks
// between descriptors, and a model of what a power cut may leave.
//
// What is durable: a file's content once the file is synced; a name (made, renamed, removed)
// once its folder is synced. What is not durable yet are the pending changes: each write made
// since the file's last sync (as its sectors of 512 bytes, which a disk writes one at a time),
// each change of length (a truncation), and each name whose file differs from the one the
// folder's last sync left. A power cut keeps any of the pending changes and loses the others:
// a file keeps the content of its last sync with the kept writes of its own applied in the
// order they were made, and a name keeps either its new file or its old one (or none), each
// name on its own. after_power_cut() gives what a power cut keeping a chosen set leaves, so a
// test can try many of them at one point.
#pragma once

#include <cstdint>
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
  // Its files share nothing with another's, so it is moved, never copied (after_power_cut()
  // makes a new one).
  MemoryFileSystem(MemoryFileSystem&&) = default;
  MemoryFileSystem& operator=(MemoryFileSystem&&) = default;
  MemoryFileSystem(const MemoryFileSystem&) = delete;
  MemoryFileSystem& operator=(const MemoryFileSystem&) = delete;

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

  // What a power cut may keep or lose, one line each ("CARDS: bytes 512 to 600 written",
  // "name CARDS.JNL made"), in the order that after_power_cut() takes its choices in: each
  // file's content changes (files by inode, changes as they were made), then the names, sorted.
  std::vector<std::string> pending_changes() const;
  // True when the name's file (or its absence) is the one a power cut keeps.
  bool name_is_durable(const std::string& path) const;
  // How many times anything was changed (content, length, mode, a name, or what is durable):
  // two moments with the same count hold the same files.
  std::uint64_t changes() const { return changes_; }

  // What a power cut leaves, as a new file system whose every file and name is durable and
  // that has no descriptors: pending change k (as pending_changes() numbers them) is kept
  // where keep[k] is true, and lost where it is false or keep is shorter.
  MemoryFileSystem after_power_cut(const std::vector<bool>& keep) const;
  // A power cut here: every descriptor is gone (with its lock), and the files are what
  // after_power_cut(keep) gives; by default every pending change is lost, so each file keeps
  // only what was synced and each folder only the names it had when last synced.
  void lose_power(const std::vector<bool>& keep = {});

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
  unsigned long long free_bytes(const std::string& path) override;

 private:
  // A change of a file's content not yet synced: bytes written at an offset, or (resize) the
  // length set to offset.
  struct Write {
    bool resize = false;
    std::uint64_t offset = 0;
    std::string bytes;
  };
  struct Node {
    FileKind kind = FileKind::regular;
    std::string data;
    std::string synced;           // the content as of the last sync
    std::vector<Write> unsynced;  // made since, in order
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
  // One pending change as a power cut takes it: a sector's part of a write, a change of
  // length, or a name.
  struct Pending {
    const Node* node = nullptr;  // a content change of this file, else a name
    Write write;                 // the content change
    std::string name;            // the name
    std::string what;            // as pending_changes() says it
  };

  static std::string normal(const std::string& path);
  // How many names the node has.
  std::uint64_t names_of(const std::shared_ptr<Node>& node) const;
  bool folder_exists(const std::string& folder) const;
  Descriptor* find(int fd);
  std::shared_ptr<Node> new_node(FileKind kind, unsigned mode);
  // Changes the node's content and notes the change as not yet durable.
  void write_node(Node& node, std::uint64_t offset, const char* bytes, std::size_t length);
  void resize_node(Node& node, std::uint64_t length);
  // The pending changes, in their order.
  std::vector<Pending> pending() const;

  Names live_;     // the names as they are
  Names durable_;  // the names as the folders' last syncs left them
  std::set<std::string> folders_;
  std::map<int, Descriptor> open_;
  int next_fd_ = 3;
  std::uint64_t next_inode_ = 1;
  unsigned umask_ = 022;
  std::uint64_t changes_ = 0;
};

}  // namespace recordia
