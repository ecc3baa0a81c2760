#include "testing/memory_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace recordia {

namespace {

// A disk writes a sector at a time: a power cut keeps or loses each sector's part of a write
// on its own.
constexpr std::uint64_t kSectorBytes = 512;

// Applies a content change to a file's bytes (a write past the end fills the gap with NUL).
void apply(std::string& data, bool resize, std::uint64_t offset, const std::string& bytes) {
  if (resize) {
    data.resize(offset, '\0');
    return;
  }
  if (offset + bytes.size() > data.size()) data.resize(offset + bytes.size(), '\0');
  std::memcpy(data.data() + offset, bytes.data(), bytes.size());
}

}  // namespace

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
  ++changes_;
}

void MemoryFileSystem::make_folder(const std::string& path) {
  for (std::string f = normal(path); f != "." && f != "/"; f = folder_of(f)) folders_.insert(f);
  ++changes_;
}

void MemoryFileSystem::make_fifo(const std::string& path) {
  const std::string p = normal(path);
  auto node = new_node(FileKind::fifo, 0644);
  live_[p] = node;
  durable_[p] = node;
  ++changes_;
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

void MemoryFileSystem::write_node(Node& node, std::uint64_t offset, const char* bytes,
                                  std::size_t length) {
  if (length == 0) return;
  Write change{false, offset, std::string(bytes, length)};
  apply(node.data, false, offset, change.bytes);
  node.unsynced.push_back(std::move(change));
  ++changes_;
}

void MemoryFileSystem::resize_node(Node& node, std::uint64_t length) {
  node.data.resize(length, '\0');
  node.unsynced.push_back(Write{true, length, {}});
  ++changes_;
}

std::vector<MemoryFileSystem::Pending> MemoryFileSystem::pending() const {
  // Every file a name leads to, now or after a power cut, by inode, with a name to call it by.
  std::map<std::uint64_t, std::pair<const Node*, std::string>> nodes;
  for (const Names* names : {&durable_, &live_})
    for (const auto& [name, node] : *names) nodes[node->inode] = {node.get(), name};
  std::vector<Pending> out;
  for (const auto& [inode, named] : nodes) {
    const auto& [node, name] = named;
    for (const Write& change : node->unsynced) {
      if (change.resize) {
        out.push_back(
            {node, change, "", name + ": length set to " + std::to_string(change.offset)});
        continue;
      }
      // A write as the sectors it falls in.
      const std::uint64_t end = change.offset + change.bytes.size();
      for (std::uint64_t from = change.offset; from < end;) {
        const std::uint64_t to = std::min(end, (from / kSectorBytes + 1) * kSectorBytes);
        Write part{false, from, change.bytes.substr(from - change.offset, to - from)};
        out.push_back(
            {node, std::move(part), "",
             name + ": bytes " + std::to_string(from) + " to " + std::to_string(to) + " written"});
        from = to;
      }
    }
  }
  std::set<std::string> names;
  for (const Names* map : {&durable_, &live_})
    for (const auto& [name, node] : *map) names.insert(name);
  for (const std::string& name : names) {
    if (name_is_durable(name)) continue;
    const bool made = !durable_.contains(name);
    const bool removed = !live_.contains(name);
    Pending change;
    change.name = name;
    change.what = "name " + name + (made ? " made" : removed ? " removed" : " given another file");
    out.push_back(std::move(change));
  }
  return out;
}

std::vector<std::string> MemoryFileSystem::pending_changes() const {
  std::vector<std::string> out;
  for (const Pending& change : pending()) out.push_back(change.what);
  return out;
}

bool MemoryFileSystem::name_is_durable(const std::string& path) const {
  const std::string p = normal(path);
  const auto live = live_.find(p);
  const auto durable = durable_.find(p);
  if (live == live_.end() || durable == durable_.end())
    return live == live_.end() && durable == durable_.end();
  return live->second == durable->second;
}

MemoryFileSystem MemoryFileSystem::after_power_cut(const std::vector<bool>& keep) const {
  MemoryFileSystem out;
  out.folders_ = folders_;
  out.next_fd_ = next_fd_;
  out.next_inode_ = next_inode_;
  out.umask_ = umask_;
  out.changes_ = changes_ + 1;
  // Each file as its last sync left it, then with its kept changes.
  std::map<const Node*, std::shared_ptr<Node>> made;
  auto copy_of = [&](const std::shared_ptr<Node>& node) {
    std::shared_ptr<Node>& copy = made[node.get()];
    if (!copy) {
      copy = std::make_shared<Node>();
      copy->kind = node->kind;
      copy->data = node->synced;
      copy->mode = node->mode;
      copy->inode = node->inode;
    }
    return copy;
  };
  for (const Names* names : {&durable_, &live_})
    for (const auto& [name, node] : *names) copy_of(node);
  const std::vector<Pending> changes = pending();
  auto kept = [&](std::size_t k) { return k < keep.size() && keep[k]; };
  for (std::size_t k = 0; k < changes.size(); ++k) {
    const Pending& change = changes[k];
    if (change.node && kept(k))
      apply(made.at(change.node)->data, change.write.resize, change.write.offset,
            change.write.bytes);
  }
  for (auto& [old, node] : made) node->synced = node->data;
  // Each name with the file its folder's last sync gave it, or its new one where kept.
  out.durable_ = durable_;
  for (std::size_t k = 0; k < changes.size(); ++k) {
    const Pending& change = changes[k];
    if (change.node || !kept(k)) continue;
    const auto now = live_.find(change.name);
    if (now == live_.end()) {
      out.durable_.erase(change.name);
    } else {
      out.durable_[change.name] = now->second;
    }
  }
  for (auto& [name, node] : out.durable_) node = made.at(node.get());
  out.live_ = out.durable_;
  return out;
}

void MemoryFileSystem::lose_power(const std::vector<bool>& keep) { *this = after_power_cut(keep); }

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
    ++changes_;
  } else {
    if ((flags & kOpenCreate) && (flags & kOpenExclusive)) return -EEXIST;
    node = it->second;
    if (node->kind == FileKind::fifo && !(flags & kOpenNonBlock)) return -EAGAIN;
    if ((flags & kOpenTruncate) && (flags & kOpenWrite) && !node->data.empty())
      resize_node(*node, 0);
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

long long MemoryFileSystem::pread(int fd, char* buffer, std::size_t length, std::uint64_t offset) {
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
  write_node(*d->node, offset, buffer, length);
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
  d->node->unsynced.clear();
  ++changes_;
  return 0;
}

int MemoryFileSystem::truncate(int fd, std::uint64_t length) {
  Descriptor* d = find(fd);
  if (!d || !(d->flags & kOpenWrite)) return -EBADF;
  resize_node(*d->node, length);
  return 0;
}

int MemoryFileSystem::change_mode(int fd, unsigned mode) {
  Descriptor* d = find(fd);
  if (!d) return -EBADF;
  d->node->mode = mode & 07777;
  ++changes_;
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
  ++changes_;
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
  ++changes_;
  return 0;
}

int MemoryFileSystem::remove(const std::string& path) {
  auto it = live_.find(normal(path));
  if (it == live_.end()) return -ENOENT;
  live_.erase(it);
  ++changes_;
  return 0;
}

int MemoryFileSystem::sync_folder(const std::string& path) {
  const std::string folder = normal(path);
  if (!folders_.contains(folder)) return -ENOENT;
  auto in_folder = [&](const std::string& name) { return folder_of(name) == folder; };
  std::erase_if(durable_, [&](const auto& entry) { return in_folder(entry.first); });
  for (const auto& [name, node] : live_)
    if (in_folder(name)) durable_[name] = node;
  ++changes_;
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
