#include "testing/memory_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace recordia {

MemoryFileSystem::MemoryFileSystem() {
  folders_.insert(".");
  folders_.insert("/");
}

std::string MemoryFileSystem::normal(const std::string& path) {
  std::string out;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '/' && !out.empty() && out.back() == '/') continue;
    out += path[i];
  }
  while (out.size() > 2 && out.compare(0, 2, "./") == 0) out.erase(0, 2);
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  if (out.empty()) out = ".";
  return out;
}

bool MemoryFileSystem::folder_exists(const std::string& folder) const {
  return folders_.contains(normal(folder));
}

MemoryFileSystem::Descriptor* MemoryFileSystem::find(int fd) {
  auto it = open_.find(fd);
  return it == open_.end() ? nullptr : &it->second;
}

std::shared_ptr<MemoryFileSystem::Node> MemoryFileSystem::new_node(FileKind kind, unsigned mode) {
  auto node = std::make_shared<Node>();
  node->kind = kind;
  node->mode = mode & 07777;
  node->inode = next_inode_++;
  return node;
}

void MemoryFileSystem::put(const std::string& path, const std::string& bytes, unsigned mode) {
  const std::string p = normal(path);
  for (std::string f = folder_of(p); f != "." && f != "/"; f = folder_of(f)) folders_.insert(f);
  auto node = new_node(FileKind::regular, mode);
  node->data = bytes;
  node->synced = bytes;
  live_[p] = node;
  durable_[p] = node;
}

void MemoryFileSystem::make_folder(const std::string& path) {
  for (std::string f = normal(path); f != "." && f != "/"; f = folder_of(f)) folders_.insert(f);
}

void MemoryFileSystem::make_fifo(const std::string& path) {
  const std::string p = normal(path);
  auto node = new_node(FileKind::fifo, 0644);
  live_[p] = node;
  durable_[p] = node;
}

std::optional<std::string> MemoryFileSystem::get(const std::string& path) const {
  auto it = live_.find(normal(path));
  if (it == live_.end()) return std::nullopt;
  return it->second->data;
}

std::vector<std::string> MemoryFileSystem::files() const {
  std::vector<std::string> out;
  for (const auto& [name, node] : live_) out.push_back(name);
  return out;
}

void MemoryFileSystem::lose_power() {
  open_.clear();
  live_ = durable_;
  for (auto& [name, node] : live_) {
    node->data = node->synced;
    node->lock_holder = -1;
  }
}

int MemoryFileSystem::open(const std::string& path, unsigned flags, unsigned mode) {
  const std::string p = normal(path);
  auto it = live_.find(p);
  std::shared_ptr<Node> node;
  if (it == live_.end()) {
    if (folders_.contains(p)) return -EISDIR;
    if (!(flags & kOpenCreate)) return -ENOENT;
    if (!folder_exists(folder_of(p))) return -ENOENT;
    node = new_node(FileKind::regular, mode & ~umask_);
    live_[p] = node;
  } else {
    if ((flags & kOpenCreate) && (flags & kOpenExclusive)) return -EEXIST;
    node = it->second;
    if (node->kind == FileKind::fifo && !(flags & kOpenNonBlock)) return -EAGAIN;
    if ((flags & kOpenTruncate) && (flags & kOpenWrite)) node->data.clear();
  }
  const int fd = next_fd_++;
  open_[fd] = Descriptor{node, flags, 0};
  return fd;
}

int MemoryFileSystem::close(int fd) {
  Descriptor* d = find(fd);
  if (!d) return -EBADF;
  if (d->node->lock_holder == fd) d->node->lock_holder = -1;
  open_.erase(fd);
  return 0;
}

long long MemoryFileSystem::pread(int fd, char* buffer, std::size_t length,
                                  std::uint64_t offset) {
  Descriptor* d = find(fd);
  if (!d || !(d->flags & kOpenRead)) return -EBADF;
  const std::string& data = d->node->data;
  if (offset >= data.size()) return 0;
  const std::size_t n = std::min<std::size_t>(length, data.size() - offset);
  data.copy(buffer, n, offset);
  return static_cast<long long>(n);
}

long long MemoryFileSystem::pwrite(int fd, const char* buffer, std::size_t length,
                                   std::uint64_t offset) {
  Descriptor* d = find(fd);
  if (!d || !(d->flags & kOpenWrite)) return -EBADF;
  std::string& data = d->node->data;
  if (offset + length > data.size()) data.resize(offset + length, '\0');
  std::memcpy(data.data() + offset, buffer, length);
  return static_cast<long long>(length);
}

long long MemoryFileSystem::read(int fd, char* buffer, std::size_t length) {
  Descriptor* d = find(fd);
  if (!d) return -EBADF;
  const long long n = pread(fd, buffer, length, d->position);
  if (n > 0) d->position += static_cast<std::uint64_t>(n);
  return n;
}

long long MemoryFileSystem::write(int fd, const char* buffer, std::size_t length) {
  Descriptor* d = find(fd);
  if (!d) return -EBADF;
  if (d->flags & kOpenAppend) d->position = d->node->data.size();
  const long long n = pwrite(fd, buffer, length, d->position);
  if (n > 0) d->position += static_cast<std::uint64_t>(n);
  return n;
}

int MemoryFileSystem::sync(int fd) {
  Descriptor* d = find(fd);
  if (!d) return -EBADF;
  d->node->synced = d->node->data;
  return 0;
}

int MemoryFileSystem::truncate(int fd, std::uint64_t length) {
  Descriptor* d = find(fd);
  if (!d || !(d->flags & kOpenWrite)) return -EBADF;
  d->node->data.resize(length, '\0');
  return 0;
}

int MemoryFileSystem::change_mode(int fd, unsigned mode) {
  Descriptor* d = find(fd);
  if (!d) return -EBADF;
  d->node->mode = mode & 07777;
  return 0;
}

int MemoryFileSystem::status(int fd, FileStatus& out) {
  Descriptor* d = find(fd);
  if (!d) return -EBADF;
  out.kind = d->node->kind;
  out.size = d->node->data.size();
  out.mode = d->node->mode;
  out.device = 1;
  out.inode = d->node->inode;
  out.links = names_of(d->node);
  return 0;
}

int MemoryFileSystem::status_of(const std::string& path, FileStatus& out, bool) {
  const std::string p = normal(path);
  out = FileStatus{};
  auto it = live_.find(p);
  if (it == live_.end()) {
    if (!folders_.contains(p)) return -ENOENT;
    out.kind = FileKind::directory;
    out.mode = 0755;
    return 0;
  }
  out.kind = it->second->kind;
  out.size = it->second->data.size();
  out.mode = it->second->mode;
  out.device = 1;
  out.inode = it->second->inode;
  out.links = names_of(it->second);
  return 0;
}

// It holds no symbolic links: a path is its own real path, in the form its names are kept in.
int MemoryFileSystem::real_path(const std::string& path, std::string& out) {
  const std::string p = normal(path);
  if (!live_.contains(p) && !folders_.contains(p)) return -ENOENT;
  out = p;
  return 0;
}

std::uint64_t MemoryFileSystem::names_of(const std::shared_ptr<Node>& node) const {
  std::uint64_t count = 0;
  for (const auto& [name, named] : live_)
    if (named == node) ++count;
  return count;
}

int MemoryFileSystem::lock(int fd) {
  Descriptor* d = find(fd);
  if (!d) return -EBADF;
  if (d->node->lock_holder >= 0 && d->node->lock_holder != fd) return -EWOULDBLOCK;
  d->node->lock_holder = fd;
  return 0;
}

int MemoryFileSystem::wait_writable(int fd, int) { return find(fd) ? 1 : -EBADF; }

int MemoryFileSystem::link(const std::string& from, const std::string& to) {
  auto it = live_.find(normal(from));
  if (it == live_.end()) return -ENOENT;
  const std::string t = normal(to);
  if (live_.contains(t) || folders_.contains(t)) return -EEXIST;
  if (!folder_exists(folder_of(t))) return -ENOENT;
  live_[t] = it->second;
  return 0;
}

int MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  const std::string f = normal(from);
  const std::string t = normal(to);
  auto it = live_.find(f);
  if (it == live_.end()) return -ENOENT;
  if (!folder_exists(folder_of(t))) return -ENOENT;
  if (folders_.contains(t)) return -EISDIR;
  auto node = it->second;
  live_.erase(it);
  live_[t] = node;
  return 0;
}

int MemoryFileSystem::remove(const std::string& path) {
  auto it = live_.find(normal(path));
  if (it == live_.end()) return -ENOENT;
  live_.erase(it);
  return 0;
}

int MemoryFileSystem::sync_folder(const std::string& path) {
  const std::string folder = normal(path);
  if (!folders_.contains(folder)) return -ENOENT;
  auto in_folder = [&](const std::string& name) { return folder_of(name) == folder; };
  std::erase_if(durable_, [&](const auto& entry) { return in_folder(entry.first); });
  for (const auto& [name, node] : live_)
    if (in_folder(name)) durable_[name] = node;
  return 0;
}

int MemoryFileSystem::list_folder(const std::string& path, std::vector<std::string>& names) {
  const std::string folder = normal(path);
  if (!folders_.contains(folder)) return -ENOENT;
  names.clear();
  const std::string prefix = folder == "." ? "" : folder == "/" ? "/" : folder + "/";
  for (const auto& [name, node] : live_)
    if (folder_of(name) == folder) names.push_back(name.substr(prefix.size()));
  for (const std::string& f : folders_)
    if (f != folder && f != "." && f != "/" && folder_of(f) == folder)
      names.push_back(f.substr(prefix.size()));
  return 0;
}

unsigned long long MemoryFileSystem::free_bytes(const std::string&) { return 1ull << 30; }

}  // namespace recordia
