#include "data/record_journal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file_services.h"
#include "platform/jumps.h"

namespace recordia {

namespace {

constexpr std::string_view kMagic = "RCPRJNL1";
constexpr std::size_t kHeaderBytes = kJournalHeaderBytes;
constexpr std::size_t kRecordBytes = 300;
constexpr std::size_t kEntryBytes = kJournalEntryBytes;
static_assert(kEntryBytes == 8 + kRecordBytes + 8);

std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (char ch : bytes) {
    // Without the cast, bytes from 128 up would sign-extend where char is signed and change the
    // hash.
    hash ^= static_cast<unsigned char>(ch);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// Lowest byte first on any host: 300 (0x12C) becomes 2C 01 and six zero bytes.
void put_number(std::string& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint64_t get_number(std::string_view bytes) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
  return value;
}

// The bytes with their hash appended.
std::string sealed(std::string bytes) {
  put_number(bytes, fnv1a(bytes));
  return bytes;
}

// Needs at least 8 bytes; the callers test the exact size first, and || keeps this from running on
// shorter input.
bool is_sealed(std::string_view bytes) {
  return get_number(bytes.substr(bytes.size() - 8)) == fnv1a(bytes.substr(0, bytes.size() - 8));
}

void check(int rc) {
  if (rc < 0) raise_errno(-rc);
}

// Reads up to length bytes at offset; fewer at the end of the file.
std::string read_at(FileSystem& fs, int fd, std::uint64_t offset, std::size_t length) {
  std::string out(length, '\0');
  std::size_t got = 0;
  while (got < length) {
    const long long n = fs.pread(fd, out.data() + got, length - got, offset + got);
    if (n < 0) raise_errno(static_cast<int>(-n));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  return out;
}

// A descriptor closed when it goes out of scope.
struct Open {
  FileSystem& fs;
  int fd;
  ~Open() {
    if (fd >= 0) fs.close(fd);
  }
};

}  // namespace

std::optional<std::uint64_t> journal_old_length(std::string_view header) {
  if (header.size() != kHeaderBytes || header.substr(0, kMagic.size()) != kMagic ||
      !is_sealed(header))
    return std::nullopt;
  return get_number(header.substr(8, 8));
}

std::optional<JournalEntry> journal_entry(std::string_view entry) {
  if (entry.size() != kEntryBytes || !is_sealed(entry)) return std::nullopt;
  return JournalEntry{get_number(entry), entry.substr(8, kRecordBytes)};
}

bool journal_entry_in_old_file(std::uint64_t n, std::uint64_t old_length) {
  // A partial last record counts: 650 bytes give 2 + 1 = 3 records, so n = 3 is inside and n = 4
  // is not. Comparing record numbers instead of byte offsets leaves no product to overflow.
  const std::uint64_t old_records = old_length / kRecordBytes + (old_length % kRecordBytes != 0);
  return n >= 1 && n - 1 < old_records;
}

std::string journal_path(std::string_view record_path) { return std::string(record_path) + ".JNL"; }

RecordJournal::~RecordJournal() {
  // A change left unfinished keeps its journal: the next open rolls it back.
  if (fd_ >= 0) fs_.close(fd_);
}

void RecordJournal::begin(std::uint64_t old_length) {
  // A journal left from before is stale only once rolled back; one of this very change is
  // never there, as finish() removes it.
  const int fd =
      fs_.open(path_, kOpenReadWrite | kOpenCreate | kOpenTruncate | kOpenNoFollow, 0600);
  if (fd < 0) raise_create_errno(-fd);
  std::string header(kMagic);
  put_number(header, old_length);
  put_number(header, 0);
  header = sealed(std::move(header));
  int rc = write_all_at(fs_, fd, header.data(), header.size(), 0);
  if (rc == 0) rc = fs_.sync(fd);
  if (rc == 0) rc = fs_.sync_folder(folder_of(path_));
  if (rc != 0) {
    fs_.close(fd);
    fs_.remove(path_);
    raise_errno(-rc);
  }
  fd_ = fd;
  old_length_ = old_length;
  end_ = kHeaderBytes;
}

void RecordJournal::save_record(long n, std::string_view old_bytes) {
  std::string entry;
  put_number(entry, static_cast<std::uint64_t>(n));
  entry.append(old_bytes.substr(0, kRecordBytes));
  // Fixes the hash at offset 308 however short old_bytes is: 120 old bytes are followed by 180
  // NULs.
  entry.resize(8 + kRecordBytes, '\0');
  entry = sealed(std::move(entry));
  check(write_all_at(fs_, fd_, entry.data(), entry.size(), end_));
  check(fs_.sync(fd_));
  // Advances only after the sync, so an entry that failed is overwritten by the next one. Entries
  // start at 32, 348, 664 and so on.
  end_ += kEntryBytes;
}

void RecordJournal::leave() {
  if (fd_ >= 0) fs_.close(fd_);
  fd_ = -1;
}

void RecordJournal::finish() {
  if (fd_ < 0) return;
  fs_.close(fd_);
  // Cleared before the removal, so the change is no longer active even when a check below raises.
  fd_ = -1;
  check(fs_.remove(path_));
  check(fs_.sync_folder(folder_of(path_)));
}

RollBack roll_back_journal(FileSystem& fs, const std::string& record_path,
                           const std::string& journal_path) {
  FileStatus st;
  if (fs.status_of(journal_path, st, false) != 0 || st.kind == FileKind::missing)
    return RollBack::none;
  if (st.kind != FileKind::regular) throw BasicError{75};
  Open journal{fs, fs.open(journal_path, kOpenRead | kOpenNoFollow | kOpenNonBlock)};
  if (journal.fd < 0) raise_errno(-journal.fd);
  const std::optional<std::uint64_t> header =
      journal_old_length(read_at(fs, journal.fd, 0, kHeaderBytes));
  RollBack result = RollBack::discarded;
  if (header) {
    Open records{fs, fs.open(record_path, kOpenReadWrite | kOpenNonBlock)};
    if (records.fd < 0) raise_errno(-records.fd);
    // A change only rewrote and appended, so the file was never longer before it than it is
    // now: a larger length in the header is damage, and taking it would grow the file (and
    // write records far beyond its end).
    FileStatus now;
    check(fs.status(records.fd, now));
    const std::uint64_t old_length = std::min(*header, now.size);
    for (std::uint64_t at = kHeaderBytes;; at += kEntryBytes) {
      const std::string bytes = read_at(fs, journal.fd, at, kEntryBytes);
      const std::optional<JournalEntry> entry = journal_entry(bytes);
      if (!entry) break;
      const std::uint64_t n = entry->record;
      if (!journal_entry_in_old_file(n, old_length)) continue;
      check(write_all_at(fs, records.fd, entry->old_bytes.data(), kRecordBytes,
                         (n - 1) * kRecordBytes));
    }
    check(fs.truncate(records.fd, old_length));
    check(fs.sync(records.fd));
    result = RollBack::rolled_back;
  }
  check(fs.remove(journal_path));
  check(fs.sync_folder(folder_of(journal_path)));
  return result;
}

}  // namespace recordia
