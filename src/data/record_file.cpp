#include "data/record_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/conversions.h"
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

void RecordFile::open(std::string_view dos_name) { open_with(dos_name, kOpenReadWrite | kOpenCreate); }

void RecordFile::open_read_only(std::string_view dos_name) {
  open_with(dos_name, kOpenRead | kOpenNonBlock);
}

void RecordFile::open_with(std::string_view dos_name, unsigned flags) {
  close();
  if (dos_name.empty()) throw BasicError{64};  // bad file name
  std::string path = resolve_path(fs_, dos_name);
  int fd = fs_.open(path, flags);
  if (fd < 0) {
    if (flags & kOpenCreate) raise_create_errno(-fd);
    raise_errno(-fd);
  }
  FileStatus st;
  if (int rc = fs_.status(fd, st)) {
    fs_.close(fd);
    raise_errno(-rc);
  }
  fd_ = fd;
  length_ = static_cast<off_t>(st.size);
  last_record_ = 0;
  end_of_file_ = false;
  block_.clear();
  block_first_ = 0;
}

void RecordFile::close() {
  if (fd_ >= 0) fs_.close(fd_);
  fd_ = -1;
  block_.clear();
  block_first_ = 0;
}

bool RecordFile::load_block(long first) {
  block_.resize(static_cast<std::size_t>(kBlockRecords) * kRecordLength);
  off_t offset = static_cast<off_t>(first - 1) * kRecordLength;
  std::size_t got = 0;
  while (got < block_.size()) {
    const long long n = fs_.pread(fd_, block_.data() + got, block_.size() - got,
                                  static_cast<std::uint64_t>(offset) + got);
    if (n < 0) {
      block_.clear();
      block_first_ = 0;
      raise_errno(static_cast<int>(-n));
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
  const long long got =
      fs_.pread(fd_, buffer_.bytes.data(), kRecordLength, static_cast<std::uint64_t>(offset));
  if (got < 0) raise_errno(static_cast<int>(-got));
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
  if (int rc = write_all_at(fs_, fd_, bytes.data(), kRecordLength,
                            static_cast<std::uint64_t>(offset))) {
    // A record written at the end that did not get written whole is taken back: the file
    // is cut to where it ended before (a short last record it held, never a record of its
    // own, goes too), so it stays a whole number of records. A rewrite in place touched
    // only its own 300 bytes.
    if (end > length_ &&
        fs_.truncate(fd_, static_cast<std::uint64_t>(std::min(length_, offset))) == 0)
      length_ = std::min(length_, offset);
    block_.clear();
    block_first_ = 0;
    raise_errno(-rc);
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
  FileStatus st;
  if (int rc = fs_.status(fd_, st)) raise_errno(-rc);
  const off_t size = static_cast<off_t>(st.size);
  length_ = size;
  return static_cast<long>(size / kRecordLength);
}

long long RecordFile::length() {
  if (fd_ < 0) throw BasicError{52};
  FileStatus st;
  if (int rc = fs_.status(fd_, st)) raise_errno(-rc);
  const off_t size = static_cast<off_t>(st.size);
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
  if (int rc = write_all_at(fs_, fd_, records.data(), records.size(),
                            static_cast<std::uint64_t>(offset)))
    raise_errno(-rc);
  length_ = std::max(length_, offset + static_cast<off_t>(records.size()));
  if (count > 0) last_record_ = n + count - 1;
  end_of_file_ = false;
}

void RecordFile::cut_to(long long length) {
  if (fd_ < 0) throw BasicError{52};
  block_.clear();
  block_first_ = 0;
  if (int rc = fs_.truncate(fd_, static_cast<std::uint64_t>(length))) raise_errno(-rc);
  length_ = static_cast<off_t>(length);
}

void RecordFile::sync() {
  if (fd_ < 0) throw BasicError{52};
  if (int rc = fs_.sync(fd_)) raise_errno(-rc);
}

void RecordFile::fill_working_record(RecordFields& fields) const {
  for (int k = 1; k <= kFieldCount; ++k)
    fields[static_cast<std::size_t>(k - 1)].assign(buffer_.buffer_field(k));
}

}  // namespace recordia
