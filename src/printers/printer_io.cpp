#include "printers/printer_io.h"

#include <cerrno>
#include <chrono>
#include <cstdint>

namespace recordia {

namespace {

std::int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

const char* printer_error_meaning(int number) {
  switch (number) {
    case kNoAnswer:
      return "the printer did not answer in time";
    case kOutOfPaper:
      return "out of paper: the destination takes no more";
    case kIoFault:
      return "printer input/output fault";
    case kDeviceUnavailable:
      return "device unavailable";
    case kPermissionDenied:
      return "permission denied";
    case kPathNotFound:
      return "path not found";
    default:
      return "error";
  }
}

int write_error_number(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kOutOfPaper;
    default:
      return kIoFault;  // EIO, ...
  }
}

int write_all(FileSystem& fs, int fd, std::string_view bytes, int timeout_ms) {
  std::int64_t deadline = now_ms() + timeout_ms;
  while (!bytes.empty()) {
    const long long n = fs.write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      deadline = now_ms() + timeout_ms;
      continue;
    }
    if (n < 0 && n != -EAGAIN && n != -EWOULDBLOCK) return write_error_number(static_cast<int>(-n));
    const std::int64_t left = deadline - now_ms();
    if (left <= 0) return kNoAnswer;
    const int ready = fs.wait_writable(fd, static_cast<int>(left));
    if (ready < 0) return kIoFault;
    if (ready == 0 && deadline - now_ms() <= 0) return kNoAnswer;
  }
  return 0;
}

int open_error_number(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
      return kOutOfPaper;
    default:
      return kDeviceUnavailable;
  }
}

}  // namespace recordia
