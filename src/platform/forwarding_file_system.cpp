#include "platform/forwarding_file_system.h"

namespace recordia {

int ForwardingFileSystem::open(const std::string& path, unsigned flags, unsigned mode) {
  return target_.open(path, flags, mode);
}
int ForwardingFileSystem::close(int fd) { return target_.close(fd); }
long long ForwardingFileSystem::pread(int fd, char* buffer, std::size_t length,
                                      std::uint64_t offset) {
  return target_.pread(fd, buffer, length, offset);
}
long long ForwardingFileSystem::pwrite(int fd, const char* buffer, std::size_t length,
                                       std::uint64_t offset) {
  return target_.pwrite(fd, buffer, length, offset);
}
long long ForwardingFileSystem::read(int fd, char* buffer, std::size_t length) {
  return target_.read(fd, buffer, length);
}
long long ForwardingFileSystem::write(int fd, const char* buffer, std::size_t length) {
  return target_.write(fd, buffer, length);
}
int ForwardingFileSystem::sync(int fd) { return target_.sync(fd); }
int ForwardingFileSystem::truncate(int fd, std::uint64_t length) {
  return target_.truncate(fd, length);
}
int ForwardingFileSystem::change_mode(int fd, unsigned mode) {
  return target_.change_mode(fd, mode);
}
int ForwardingFileSystem::status(int fd, FileStatus& out) { return target_.status(fd, out); }
int ForwardingFileSystem::status_of(const std::string& path, FileStatus& out, bool follow) {
  return target_.status_of(path, out, follow);
}
int ForwardingFileSystem::real_path(const std::string& path, std::string& out) {
  return target_.real_path(path, out);
}
int ForwardingFileSystem::lock(int fd) { return target_.lock(fd); }
int ForwardingFileSystem::wait_writable(int fd, int timeout_ms) {
  return target_.wait_writable(fd, timeout_ms);
}
int ForwardingFileSystem::link(const std::string& from, const std::string& to) {
  return target_.link(from, to);
}
int ForwardingFileSystem::rename(const std::string& from, const std::string& to) {
  return target_.rename(from, to);
}
int ForwardingFileSystem::remove(const std::string& path) { return target_.remove(path); }
int ForwardingFileSystem::sync_folder(const std::string& path) { return target_.sync_folder(path); }
int ForwardingFileSystem::list_folder(const std::string& path, std::vector<std::string>& names) {
  return target_.list_folder(path, names);
}
long long ForwardingFileSystem::copy_content(int from_fd, int to_fd) {
  return target_.copy_content(from_fd, to_fd);
}
unsigned long long ForwardingFileSystem::free_bytes(const std::string& path) {
  return target_.free_bytes(path);
}
bool ForwardingFileSystem::is_terminal(int fd) { return target_.is_terminal(fd); }

}  // namespace recordia
