#include "platform/atomic_file.h"

#include <cerrno>
#include <random>

#include "platform/file_services.h"

namespace recordia {

namespace {

constexpr std::string_view kTemporaryMark = ".tmp~";
constexpr std::size_t kRandomLength = 6;
constexpr std::size_t kCheckLength = 2;
constexpr std::string_view kRandomCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// The two check characters of a temporary name: a hash (FNV-1a) of the target's name and the
// random characters, as two of the same characters.
std::string check_characters(std::string_view target_name, std::string_view random) {
  std::uint32_t hash = 2166136261u;
  auto add = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= 16777619u;
  };
  for (char ch : target_name) add(static_cast<unsigned char>(ch));
  add(0);
  for (char ch : random) add(static_cast<unsigned char>(ch));
  const std::size_t base = kRandomCharacters.size();
  return {kRandomCharacters[hash % base], kRandomCharacters[hash / base % base]};
}

std::string random_suffix() {
  static thread_local std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kRandomCharacters.size() - 1);
  std::string out;
  for (std::size_t i = 0; i < kRandomLength; ++i) out += kRandomCharacters[pick(generator)];
  return out;
}

// The last part of a host path.
std::string_view base_name(std::string_view path) {
  const std::size_t cut = path.rfind('/');
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// The path of a name in a folder (as folder_of gives it).
std::string in_folder(const std::string& folder, const std::string& name) {
  if (folder == ".") return name;
  return folder == "/" ? "/" + name : folder + "/" + name;
}

bool same_file(const FileStatus& a, const FileStatus& b) {
  return a.device == b.device && a.inode == b.inode;
}

// Removes the temporary at path when it is a regular file whose lock can be taken (its
// holder is gone), checking that the name still stands for the file locked. True when
// removed.
bool remove_if_abandoned(FileSystem& fs, const std::string& path) {
  FileStatus named;
  if (fs.status_of(path, named, false) != 0 || named.kind != FileKind::regular) return false;
  // A lock needs a descriptor of any kind; a file of mode 0200 cannot be opened for reading.
  int fd = fs.open(path, kOpenRead | kOpenNoFollow | kOpenNonBlock);
  if (fd == -EACCES) fd = fs.open(path, kOpenWrite | kOpenNoFollow | kOpenNonBlock);
  if (fd < 0) return false;
  FileStatus held;
  FileStatus now;
  const bool removed = fs.status(fd, held) == 0 && held.kind == FileKind::regular &&
                       same_file(held, named) && fs.lock(fd) == 0 &&
                       fs.status_of(path, now, false) == 0 && same_file(now, held) &&
                       fs.remove(path) == 0;
  fs.close(fd);
  return removed;
}

}  // namespace

AtomicFile::AtomicFile(FileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {
  // The leftovers of killed replacements of this file go first.
  remove_abandoned_temporaries(fs_, folder_of(path_), {std::string(base_name(path_))});
  FileStatus old;
  const bool replaces = fs_.status_of(path_, old) == 0 && old.kind == FileKind::regular;
  fd_ = create_locked_temporary(fs_, path_, &temp_);
  if (fd_ < 0) {
    const int err = -fd_;
    fd_ = -1;
    raise_create_errno(err);
  }
  set_mode(replaces ? old.mode : static_cast<unsigned>(new_file_mode()));
}

int create_locked_temporary(FileSystem& fs, const std::string& target, std::string* temp) {
  int rc = -EEXIST;
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temp = temporary_name(target, random_suffix());
    const int fd =
        fs.open(*temp, kOpenReadWrite | kOpenCreate | kOpenExclusive | kOpenNoFollow, 0600);
    if (fd == -EEXIST) continue;
    if (fd < 0) return fd;
    rc = fs.lock(fd);
    // A file system without locks: the temporary stays unlocked, and no sweep can take it.
    if (rc != 0 && rc != -EWOULDBLOCK) return fd;
    if (rc == 0) {
      // Between the create and the lock, another AtomicFile's sweep may have locked the new
      // file and removed it as abandoned: then the name no longer stands for it.
      FileStatus mine;
      FileStatus named;
      rc = fs.status(fd, mine);
      if (rc == 0) rc = fs.status_of(*temp, named, false);
      if (rc == 0 && same_file(mine, named)) return fd;
      if (rc != 0 && rc != -ENOENT) {
        fs.remove(*temp);
        fs.close(fd);
        return rc;
      }
    }
    // Taken by a sweep, which removes it: a new name.
    fs.close(fd);
    rc = -EEXIST;
  }
  return rc;
}

AtomicFile::~AtomicFile() { abandon(); }

void AtomicFile::set_mode(unsigned mode) {
  if (fd_ < 0) return;
  if (int rc = fs_.change_mode(fd_, mode)) {
    abandon();
    raise_errno(-rc);
  }
}

void AtomicFile::abandon() {
  if (fd_ < 0) return;
  // Removed while still locked, so that the name is never another AtomicFile's by then.
  fs_.remove(temp_);
  fs_.close(fd_);
  fd_ = -1;
}

void AtomicFile::write(std::string_view bytes) {
  if (int rc = write_all(fs_, fd_, bytes.data(), bytes.size())) {
    abandon();
    raise_errno(-rc);
  }
}

void AtomicFile::commit() {
  if (int rc = fs_.sync(fd_)) {
    abandon();
    raise_errno(-rc);
  }
  // Renamed while still locked: unlocked, a sweep could take it for abandoned.
  if (int rc = fs_.rename(temp_, path_)) {
    abandon();
    raise_errno(-rc);
  }
  const int fd = fd_;
  fd_ = -1;
  const int closed = fs_.close(fd);
  if (int rc = fs_.sync_folder(folder_of(path_))) raise_errno(-rc);
  if (closed != 0) raise_errno(-closed);
}

std::string temporary_name(std::string_view target, std::string_view random) {
  return std::string(target) + std::string(kTemporaryMark) + std::string(random) +
         check_characters(base_name(target), random);
}

bool is_temporary_of(std::string_view target, std::string_view name) {
  if (name.size() != target.size() + kTemporaryMark.size() + kRandomLength + kCheckLength)
    return false;
  if (name.substr(0, target.size()) != target) return false;
  if (name.substr(target.size(), kTemporaryMark.size()) != kTemporaryMark) return false;
  const std::string_view random = name.substr(target.size() + kTemporaryMark.size(), kRandomLength);
  return random.find_first_not_of(kRandomCharacters) == std::string_view::npos &&
         name.substr(name.size() - kCheckLength) == check_characters(base_name(target), random);
}

int remove_abandoned_temporaries(FileSystem& fs, const std::string& folder,
                                 const std::vector<std::string>& targets) {
  std::vector<std::string> names;
  if (fs.list_folder(folder, names) != 0) return 0;
  int removed = 0;
  for (const std::string& name : names) {
    bool candidate = false;
    for (const std::string& target : targets)
      candidate = candidate || is_temporary_of(target, name);
    if (candidate && remove_if_abandoned(fs, in_folder(folder, name))) ++removed;
  }
  if (removed > 0) fs.sync_folder(folder);
  return removed;
}

}  // namespace recordia
