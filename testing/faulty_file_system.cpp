#include "testing/faulty_file_system.h"

#include <cerrno>

namespace recordia {

void FaultyFileSystem::fail_at(long n, int err) {
  count_ = 0;
  fault_at_ = n;
  fault_errno_ = err;
  power_cut_ = false;
  fault_happened_ = false;
}

void FaultyFileSystem::lose_power_at(long n) {
  fail_at(n, EIO);
  power_cut_ = true;
}

void FaultyFileSystem::power_on() {
  power_off_ = false;
  fault_at_ = 0;
  count_ = 0;
}

int FaultyFileSystem::step() {
  if (power_off_) return -EIO;
  ++count_;
  if (fault_at_ == 0 || count_ != fault_at_) return 0;
  fault_happened_ = true;
  if (power_cut_) {
    lose_power();
    power_off_ = true;
  }
  return -fault_errno_;
}

// Each operation: the fault, else the memory file system's.
#define RECORDIA_STEP_THEN(call) \
  if (int rc = step()) return rc;  \
  return MemoryFileSystem::call

int FaultyFileSystem::open(const std::string& path, unsigned flags, unsigned mode) {
  RECORDIA_STEP_THEN(open(path, flags, mode));
}
int FaultyFileSystem::close(int fd) {
  // A descriptor always closes, so that nothing stays locked; the failure is still reported.
  const int rc = step();
  const int closed = MemoryFileSystem::close(fd);
  return rc ? rc : closed;
}
long long FaultyFileSystem::pread(int fd, char* buffer, std::size_t length,
                                  std::uint64_t offset) {
  RECORDIA_STEP_THEN(pread(fd, buffer, length, offset));
}
long long FaultyFileSystem::pwrite(int fd, const char* buffer, std::size_t length,
                                   std::uint64_t offset) {
  RECORDIA_STEP_THEN(pwrite(fd, buffer, length, offset));
}
long long FaultyFileSystem::read(int fd, char* buffer, std::size_t length) {
  RECORDIA_STEP_THEN(read(fd, buffer, length));
}
long long FaultyFileSystem::write(int fd, const char* buffer, std::size_t length) {
  RECORDIA_STEP_THEN(write(fd, buffer, length));
}
int FaultyFileSystem::sync(int fd) { RECORDIA_STEP_THEN(sync(fd)); }
int FaultyFileSystem::truncate(int fd, std::uint64_t length) {
  RECORDIA_STEP_THEN(truncate(fd, length));
}
int FaultyFileSystem::change_mode(int fd, unsigned mode) {
  RECORDIA_STEP_THEN(change_mode(fd, mode));
}
int FaultyFileSystem::real_path(const std::string& path, std::string& out) {
  RECORDIA_STEP_THEN(real_path(path, out));
}
int FaultyFileSystem::status(int fd, FileStatus& out) { RECORDIA_STEP_THEN(status(fd, out)); }
int FaultyFileSystem::status_of(const std::string& path, FileStatus& out, bool follow) {
  RECORDIA_STEP_THEN(status_of(path, out, follow));
}
int FaultyFileSystem::lock(int fd) { RECORDIA_STEP_THEN(lock(fd)); }
int FaultyFileSystem::wait_writable(int fd, int timeout_ms) {
  RECORDIA_STEP_THEN(wait_writable(fd, timeout_ms));
}
int FaultyFileSystem::link(const std::string& from, const std::string& to) {
  RECORDIA_STEP_THEN(link(from, to));
}
int FaultyFileSystem::rename(const std::string& from, const std::string& to) {
  RECORDIA_STEP_THEN(rename(from, to));
}
int FaultyFileSystem::remove(const std::string& path) { RECORDIA_STEP_THEN(remove(path)); }
int FaultyFileSystem::sync_folder(const std::string& path) {
  RECORDIA_STEP_THEN(sync_folder(path));
}
int FaultyFileSystem::list_folder(const std::string& path, std::vector<std::string>& names) {
  RECORDIA_STEP_THEN(list_folder(path, names));
}

#undef RECORDIA_STEP_THEN

}  // namespace recordia
