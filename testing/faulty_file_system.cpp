#include "testing/faulty_file_system.h"

#include <cerrno>
#include <stdexcept>

namespace recordia {

FaultyFileSystem::FaultyFileSystem(MemoryFileSystem& disk, Fault fault)
    : ForwardingFileSystem(disk), disk_(&disk), fault_(std::move(fault)) {}

FaultyFileSystem::FaultyFileSystem(FileSystem& target, Fault fault)
    : ForwardingFileSystem(target), fault_(std::move(fault)) {}

void FaultyFileSystem::fail_at(long n, int err) {
  count_ = 0;
  fault_at_ = n;
  fault_errno_ = err;
  power_cut_ = false;
  fault_happened_ = false;
}

void FaultyFileSystem::lose_power_at(long n) {
  if (!disk_) throw std::logic_error("no power to cut: the file system is not in memory");
  fail_at(n, EIO);
  power_cut_ = true;
}

void FaultyFileSystem::power_on(const std::vector<bool>& keep) {
  if (power_off_) {
    disk_->lose_power(keep);
    paths_.clear();
  }
  power_off_ = false;
  fault_at_ = 0;
  count_ = 0;
}

const std::string& FaultyFileSystem::path_of(int fd) const {
  static const std::string none;
  const auto it = paths_.find(fd);
  return it == paths_.end() ? none : it->second;
}

int FaultyFileSystem::step(const char* operation, const std::string& path) {
  if (power_off_) return -EIO;
  ++count_;
  if (fault_at_ != 0 && count_ == fault_at_) {
    fault_happened_ = true;
    if (power_cut_) power_off_ = true;
    return -fault_errno_;
  }
  if (fault_) {
    if (int err = fault_(operation, path)) return -err;
  }
  return 0;
}

bool FaultyFileSystem::left_out(const char* operation, const std::string& path) const {
  return leave_out_ && leave_out_(operation, path);
}

// Each operation: the fault, else the operation of the file system under this one.
#define RECORDIA_STEP_THEN(name, path, call) \
  caller_ = __builtin_return_address(0);     \
  if (int rc = step(name, path)) return rc;  \
  return ForwardingFileSystem::call

int FaultyFileSystem::open(const std::string& path, unsigned flags, unsigned mode) {
  caller_ = __builtin_return_address(0);
  if (int rc = step("open", path)) return rc;
  const int fd = ForwardingFileSystem::open(path, flags, mode);
  if (fd >= 0) paths_[fd] = path;
  return fd;
}
int FaultyFileSystem::close(int fd) {
  // A descriptor always closes, so that nothing stays locked; the failure is still reported.
  caller_ = __builtin_return_address(0);
  const int rc = step("close", path_of(fd));
  paths_.erase(fd);
  const int closed = ForwardingFileSystem::close(fd);
  return rc ? rc : closed;
}
long long FaultyFileSystem::pread(int fd, char* buffer, std::size_t length, std::uint64_t offset) {
  RECORDIA_STEP_THEN("pread", path_of(fd), pread(fd, buffer, length, offset));
}
long long FaultyFileSystem::pwrite(int fd, const char* buffer, std::size_t length,
                                   std::uint64_t offset) {
  RECORDIA_STEP_THEN("pwrite", path_of(fd), pwrite(fd, buffer, length, offset));
}
long long FaultyFileSystem::read(int fd, char* buffer, std::size_t length) {
  RECORDIA_STEP_THEN("read", path_of(fd), read(fd, buffer, length));
}
long long FaultyFileSystem::write(int fd, const char* buffer, std::size_t length) {
  RECORDIA_STEP_THEN("write", path_of(fd), write(fd, buffer, length));
}
int FaultyFileSystem::sync(int fd) {
  caller_ = __builtin_return_address(0);
  if (int rc = step("sync", path_of(fd))) return rc;
  if (left_out("sync", path_of(fd))) return 0;
  return ForwardingFileSystem::sync(fd);
}
int FaultyFileSystem::truncate(int fd, std::uint64_t length) {
  RECORDIA_STEP_THEN("truncate", path_of(fd), truncate(fd, length));
}
int FaultyFileSystem::change_mode(int fd, unsigned mode) {
  RECORDIA_STEP_THEN("change_mode", path_of(fd), change_mode(fd, mode));
}
int FaultyFileSystem::status(int fd, FileStatus& out) {
  RECORDIA_STEP_THEN("status", path_of(fd), status(fd, out));
}
int FaultyFileSystem::status_of(const std::string& path, FileStatus& out, bool follow) {
  RECORDIA_STEP_THEN("status_of", path, status_of(path, out, follow));
}
int FaultyFileSystem::real_path(const std::string& path, std::string& out) {
  RECORDIA_STEP_THEN("real_path", path, real_path(path, out));
}
int FaultyFileSystem::lock(int fd) { RECORDIA_STEP_THEN("lock", path_of(fd), lock(fd)); }
int FaultyFileSystem::wait_writable(int fd, int timeout_ms) {
  RECORDIA_STEP_THEN("wait_writable", path_of(fd), wait_writable(fd, timeout_ms));
}
int FaultyFileSystem::link(const std::string& from, const std::string& to) {
  RECORDIA_STEP_THEN("link", to, link(from, to));
}
int FaultyFileSystem::rename(const std::string& from, const std::string& to) {
  RECORDIA_STEP_THEN("rename", to, rename(from, to));
}
int FaultyFileSystem::remove(const std::string& path) {
  RECORDIA_STEP_THEN("remove", path, remove(path));
}
int FaultyFileSystem::sync_folder(const std::string& path) {
  caller_ = __builtin_return_address(0);
  if (int rc = step("sync_folder", path)) return rc;
  if (left_out("sync_folder", path)) return 0;
  return ForwardingFileSystem::sync_folder(path);
}
int FaultyFileSystem::list_folder(const std::string& path, std::vector<std::string>& names) {
  RECORDIA_STEP_THEN("list_folder", path, list_folder(path, names));
}
long long FaultyFileSystem::copy_content(int from_fd, int to_fd) {
  RECORDIA_STEP_THEN("copy", path_of(to_fd), copy_content(from_fd, to_fd));
}

#undef RECORDIA_STEP_THEN

}  // namespace recordia
