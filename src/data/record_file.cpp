#include "data/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/conversions.h"
#include "platform/crash_test_hook.h"
#include "platform/file_services.h"
#include "platform/jumps.h"

namespace recordia {

namespace {
constexpr long kBlockRecords = 1024;  // about 300 KB read ahead at a time
// The highest record number whose byte offset a file offset can hold. A record past it lies
// beyond the end of any file: it reads as NUL bytes and cannot be written.
constexpr long kLastRecordNumber = static_cast<long>(LLONG_MAX / kRecordLength);
}

std::string field_text(std::string_view text) { return fit_field(text, kFieldWidth); }

RecordFile::~RecordFile() { close(); }

void RecordFile::open(std::string_view dos_name) {
  close();
  if (dos_name.empty()) throw BasicError{64};  // bad file name
  std::string path = resolve_path(dos_name);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) raise_create_errno(errno);
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    raise_errno(err);
  }
  fd_ = fd;
  length_ = st.st_size;
  last_record_ = 0;
  end_of_file_ = false;
  block_.clear();
  block_first_ = 0;
}

void RecordFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  block_.clear();
  block_first_ = 0;
}

bool RecordFile::load_block(long first) {
  block_.resize(static_cast<std::size_t>(kBlockRecords) * kRecordLength);
  off_t offset = static_cast<off_t>(first - 1) * kRecordLength;
  std::size_t got = 0;
  while (got < block_.size()) {
    ssize_t n = ::pread(fd_, block_.data() + got, block_.size() - got,
                        offset + static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      block_.clear();
      block_first_ = 0;
      raise_errno(err);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  // Keep whole records only; a short last record is read on its own below.
  block_.resize(got - got % kRecordLength);
  block_first_ = block_.empty() ? 0 : first;
  return !block_.empty();
}

std::string_view RecordFile::records_from(long n) {
  if (fd_ < 0) throw BasicError{52};
  if (n < 1 || n > kLastRecordNumber) return {};
  long cached = static_cast<long>(block_.size() / kRecordLength);
  if (block_first_ == 0 || n < block_first_ || n >= block_first_ + cached) {
    if (!load_block(n)) return {};
  }
  std::size_t start = static_cast<std::size_t>(n - block_first_) * kRecordLength;
  return block_.view().substr(start);
}

bool RecordFile::read(long n) {
  if (fd_ < 0) throw BasicError{52};
  if (n < 1) throw BasicError{63};
  last_record_ = n;
  std::string_view cached = records_from(n);
  if (cached.size() >= static_cast<std::size_t>(kRecordLength)) {
    buffer_.bytes.assign(cached.substr(0, kRecordLength));
    end_of_file_ = false;
    return true;
  }
  // Not a full record: read what there is; the rest is NUL.
  buffer_.bytes.assign(kRecordLength, '\0');
  end_of_file_ = true;
  if (n > kLastRecordNumber) return false;
  off_t offset = static_cast<off_t>(n - 1) * kRecordLength;
  ssize_t got;
  do {
    got = ::pread(fd_, buffer_.bytes.data(), kRecordLength, offset);
  } while (got < 0 && errno == EINTR);
  if (got < 0) raise_errno(errno);
  return false;
}

bool RecordFile::read_next() { return read(last_record_ < LONG_MAX ? last_record_ + 1 : LONG_MAX); }

void RecordFile::write(long n, const RecordFields& fields) {
  std::string bytes;
  bytes.reserve(kRecordLength);
  for (const std::string& f : fields) bytes += field_text(f);
  write_bytes(n, bytes);
}

void RecordFile::write_bytes(long n, std::string_view raw) {
  if (fd_ < 0) throw BasicError{52};
  if (n < 1 || n > kLastRecordNumber) throw BasicError{63};
  // Exactly one record: a shorter text is filled with blanks, a longer one cut.
  const std::string record = fit_field(raw, kRecordLength);
  const std::string_view bytes = record;
  off_t offset = static_cast<off_t>(n - 1) * kRecordLength;
  const off_t end = offset + kRecordLength;
  std::size_t done = 0;
  before_file_write();
  while (done < static_cast<std::size_t>(kRecordLength)) {
    ssize_t w = ::pwrite(fd_, bytes.data() + done, kRecordLength - done,
                         offset + static_cast<off_t>(done));
    if (w < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      // A record written at the end that did not get written whole is taken back: the file
      // is cut to where it ended before (a short last record it held, never a record of its
      // own, goes too), so it stays a whole number of records. A rewrite in place touched
      // only its own 300 bytes.
      if (end > length_ && ::ftruncate(fd_, std::min(length_, offset)) == 0)
        length_ = std::min(length_, offset);
      block_.clear();
      block_first_ = 0;
      raise_errno(err);
    }
    done += static_cast<std::size_t>(w);
  }
  length_ = std::max(length_, end);
  buffer_.bytes.assign(bytes.substr(0, kRecordLength));
  last_record_ = n;
  end_of_file_ = false;
  // Keep the read-ahead block coherent with what was written.
  long cached = static_cast<long>(block_.size() / kRecordLength);
  if (block_first_ != 0 && n >= block_first_ && n < block_first_ + cached)
    std::memcpy(block_.data() + static_cast<std::size_t>(n - block_first_) * kRecordLength,
                bytes.data(), kRecordLength);
  else if (block_first_ != 0 && n == block_first_ + cached)
    block_.clear(), block_first_ = 0;
}

long RecordFile::complete_records() {
  if (fd_ < 0) throw BasicError{52};
  off_t size = ::lseek(fd_, 0, SEEK_END);
  if (size < 0) raise_errno(errno);
  length_ = size;
  return static_cast<long>(size / kRecordLength);
}

long long RecordFile::length() {
  if (fd_ < 0) throw BasicError{52};
  off_t size = ::lseek(fd_, 0, SEEK_END);
  if (size < 0) raise_errno(errno);
  length_ = size;
  return static_cast<long long>(size);
}

void RecordFile::write_records(long n, std::string_view records) {
  if (fd_ < 0) throw BasicError{52};
  const long count = static_cast<long>(records.size() / kRecordLength);
  if (n < 1 || n > kLastRecordNumber - count) throw BasicError{63};
  // The read-ahead block may hold the records being replaced.
  block_.clear();
  block_first_ = 0;
  off_t offset = static_cast<off_t>(n - 1) * kRecordLength;
  std::size_t done = 0;
  while (done < records.size()) {
    before_file_write();
    ssize_t w = ::pwrite(fd_, records.data() + done, records.size() - done,
                         offset + static_cast<off_t>(done));
    if (w < 0) {
      if (errno == EINTR) continue;
      raise_errno(errno);
    }
    done += static_cast<std::size_t>(w);
  }
  length_ = std::max(length_, offset + static_cast<off_t>(records.size()));
  if (count > 0) last_record_ = n + count - 1;
  end_of_file_ = false;
}

void RecordFile::cut_to(long long length) {
  if (fd_ < 0) throw BasicError{52};
  block_.clear();
  block_first_ = 0;
  while (::ftruncate(fd_, static_cast<off_t>(length)) != 0)
    if (errno != EINTR) raise_errno(errno);
  length_ = static_cast<off_t>(length);
}

void RecordFile::sync() {
  if (fd_ < 0) throw BasicError{52};
  if (::fdatasync(fd_) != 0 && errno != EINVAL) raise_errno(errno);
}

void RecordFile::fill_working_record(RecordFields& fields) const {
  for (int k = 1; k <= kFieldCount; ++k)
    fields[static_cast<std::size_t>(k - 1)].assign(buffer_.buffer_field(k));
}

}  // namespace recordia
