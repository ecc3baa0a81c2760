#include "data/record_file_look.h"

#include <string_view>

#include "data/record_layout.h"

namespace recordia {

namespace {

// Records read at each end of the file; a file of twice as many or fewer is read whole.
constexpr std::uint64_t kEndRecords = 16;
constexpr std::uint64_t kRecordBytes = kRecordLength;

bool is_line_end(char ch) { return ch == '\n' || ch == '\r'; }

bool has_line_end(std::string_view bytes) {
  return bytes.find_first_of("\r\n") != std::string_view::npos;
}

// True when the bytes hold a 0, which no character of a record is.
bool has_nul(std::string_view bytes) { return bytes.find('\0') != std::string_view::npos; }

// The length bytes at offset, or fewer when a read fails or the file ends first.
std::string read_part(FileSystem& fs, int fd, std::uint64_t offset, std::uint64_t length) {
  std::string bytes(static_cast<std::size_t>(length), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const long long n = fs.pread(fd, bytes.data() + got, bytes.size() - got, offset + got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

// True when head (the file's first bytes) and tail (its last bytes, which may be the same
// ones) read as lines of text: the file ends in a line end and has another one.
bool reads_as_lines(std::string_view head, std::string_view tail) {
  if (tail.empty() || !is_line_end(tail.back())) return false;
  tail.remove_suffix(1);
  if (!tail.empty() && tail.back() == '\r') tail.remove_suffix(1);  // the final CR LF
  return has_line_end(head) || has_line_end(tail);
}

}  // namespace

bool holds_records(FileSystem& fs, const std::string& host_path) {
  const int fd = fs.open(host_path, kOpenRead | kOpenNonBlock);
  if (fd < 0) return true;
  FileStatus st;
  bool records = true;
  if (fs.status(fd, st) == 0 && st.kind == FileKind::regular && st.size > 0) {
    const std::uint64_t count = st.size / kRecordBytes;
    if (st.size % kRecordBytes != 0) {
      records = false;
    } else if (count <= 2 * kEndRecords) {
      const std::string whole = read_part(fs, fd, 0, st.size);
      // A file that reads short proves nothing.
      records = whole.size() != st.size || (!has_nul(whole) && !reads_as_lines({}, whole));
    } else {
      const std::uint64_t part = kEndRecords * kRecordBytes;
      const std::string head = read_part(fs, fd, 0, part);
      const std::string tail = read_part(fs, fd, st.size - part, part);
      records =
          tail.size() != part || (!has_nul(head) && !has_nul(tail) && !reads_as_lines(head, tail));
    }
  }
  fs.close(fd);
  return records;
}

}  // namespace recordia
