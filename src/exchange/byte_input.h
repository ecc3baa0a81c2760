// Bytes of an imported file read in order through a window of bounded size, so a reader of
// exchanged text holds a few kilobytes of its input at a time however large the input is.
// The input is a text already in memory (the window is then the whole text) or a file read
// by pread from a starting offset, so several readers can read one descriptor independently
// and a file that shrinks while it is read is a short read, never a fault.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace recordia {

class ByteInput {
 public:
  // The bytes of a text in memory, which must outlive this object.
  explicit ByteInput(std::string_view text) : view_(text) {}
  // A conversion of each window read (a character set with one byte a character, so that a
  // window converts on its own).
  using Convert = std::string (*)(std::string_view);

  // The bytes of descriptor fd of fs (not owned) from offset start on, read in windows of
  // `window` bytes (smaller ones only to test reading across their edges), each converted by
  // convert when one is given.
  ByteInput(FileSystem& fs, int fd, std::uint64_t start, std::size_t window = kWindow,
            Convert convert = nullptr);
  ByteInput(const ByteInput&) = delete;
  ByteInput& operator=(const ByteInput&) = delete;

  static constexpr std::size_t kWindow = 64 * 1024;

  // The bytes read and not yet taken; empty only at the end of the input (or after a read
  // error). Reads the next window when the current one is used up.
  std::string_view window() {
    if (pos_ == view_.size()) refill();
    return view_.substr(pos_);
  }
  // Takes n bytes of the window (n at most its size).
  void take(std::size_t n) {
    pos_ += n;
    taken_ += n;
  }
  // The next byte, or -1 at the end of the input.
  int peek() {
    if (pos_ == view_.size() && !refill()) return -1;
    return static_cast<unsigned char>(view_[pos_]);
  }
  // Takes the next byte if it is ch.
  bool take_if(char ch) {
    if (peek() != static_cast<unsigned char>(ch)) return false;
    take(1);
    return true;
  }
  // Takes a UTF-8 byte order mark when the input begins with one (of a file, before any
  // conversion). Call it first.
  void skip_byte_order_mark();

  // The number of bytes taken so far.
  std::uint64_t offset() const { return taken_; }
  // The errno of a failed read (0: none). A failed read ends the input.
  int error() const { return error_; }

 private:
  // Reads the next window; false at the end of the input or on a read error.
  bool refill();

  std::string_view view_;
  std::size_t pos_ = 0;
  std::uint64_t taken_ = 0;
  FileSystem* fs_ = nullptr;
  int fd_ = -1;
  std::size_t window_ = kWindow;
  Convert convert_ = nullptr;
  std::string raw_;         // a window as read, before its conversion
  std::uint64_t next_ = 0;  // the file offset of the next window
  std::string buffer_;
  int error_ = 0;
};

}  // namespace recordia
