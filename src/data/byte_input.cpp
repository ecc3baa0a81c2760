#include "data/byte_input.h"

namespace recordia {

ByteInput::ByteInput(FileSystem& fs, int fd, std::uint64_t start, std::size_t window)
    : fs_(&fs), fd_(fd), window_(window), next_(start) {}

bool ByteInput::refill() {
  if (fd_ < 0 || error_ != 0) return false;
  buffer_.resize(window_);
  const long long n = fs_->pread(fd_, buffer_.data(), window_, next_);
  if (n < 0) {
    error_ = static_cast<int>(-n);
    return false;
  }
  next_ += static_cast<std::uint64_t>(n);
  view_ = std::string_view(buffer_.data(), static_cast<std::size_t>(n));
  pos_ = 0;
  return n > 0;
}

void ByteInput::skip_byte_order_mark() {
  // A file read by pread fills whole windows; only test windows are too small for the mark.
  if (offset() != 0) return;
  if (window_ >= 3 || fd_ < 0) {
    if (window().substr(0, 3) == "\xEF\xBB\xBF") take(3);
    return;
  }
  char start[3];
  if (fs_->pread(fd_, start, 3, next_) == 3 && std::string_view(start, 3) == "\xEF\xBB\xBF") {
    next_ += 3;
    taken_ = 3;
  }
}

}  // namespace recordia
