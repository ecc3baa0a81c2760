#include "data/byte_input.h"

#include <unistd.h>

#include <cerrno>

namespace recordia {

ByteInput::ByteInput(int fd, off_t start, std::size_t window)
    : fd_(fd), window_(window), next_(start) {}

bool ByteInput::refill() {
  if (fd_ < 0 || error_ != 0) return false;
  buffer_.resize(window_);
  for (;;) {
    const ssize_t n = ::pread(fd_, buffer_.data(), window_, next_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error_ = errno;
      return false;
    }
    next_ += n;
    view_ = std::string_view(buffer_.data(), static_cast<std::size_t>(n));
    pos_ = 0;
    return n > 0;
  }
}

void ByteInput::skip_byte_order_mark() {
  // A file read by pread fills whole windows; only test windows are too small for the mark.
  if (offset() != 0) return;
  if (window_ >= 3) {
    if (window().substr(0, 3) == "\xEF\xBB\xBF") take(3);
    return;
  }
  std::string start;
  start.resize(3);
  if (::pread(fd_, start.data(), 3, next_) == 3 && start == "\xEF\xBB\xBF") {
    next_ += 3;
    taken_ = 3;
  }
}

}  // namespace recordia
