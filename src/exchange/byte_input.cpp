#include "exchange/byte_input.h"

namespace recordia {

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}

ByteInput::ByteInput(FileSystem& fs, int fd, std::uint64_t start, std::size_t window,
                     Convert convert)
    : fs_(&fs), fd_(fd), window_(window), convert_(convert), next_(start) {}

bool ByteInput::refill() {
  if (fd_ < 0 || error_ != 0) return false;
  std::string& into = convert_ ? raw_ : buffer_;
  into.resize(window_);
  const long long n = fs_->pread(fd_, into.data(), window_, next_);
  if (n < 0) {
    error_ = static_cast<int>(-n);
    return false;
  }
  next_ += static_cast<std::uint64_t>(n);
  into.resize(static_cast<std::size_t>(n));
  if (convert_) buffer_ = convert_(raw_);
  view_ = buffer_;
  pos_ = 0;
  return n > 0;
}

void ByteInput::skip_byte_order_mark() {
  if (offset() != 0) return;
  if (fd_ < 0) {
    if (view_.substr(0, 3) == kByteOrderMark) take(3);
    return;
  }
  // The file's own first bytes, before any window is read or converted.
  if (!view_.empty()) return;
  char start[3];
  if (fs_->pread(fd_, start, 3, next_) == 3 && std::string_view(start, 3) == kByteOrderMark)
    next_ += 3;
}

}  // namespace recordia
