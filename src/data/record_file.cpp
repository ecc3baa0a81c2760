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
constexpr int kNotARecordFile = 75;   // a named pipe, a device or a folder in its place
constexpr long kBlockRecords = 1024;  // about 300 KB read ahead or behind at a time
// The highest record number whose byte offset a file offset can hold. A record past it lies
// beyond the end of any file: it reads as NUL bytes and cannot be written.
constexpr long kLastRecordNumber = static_cast<long>(LLONG_MAX / kRecordLength);
// A file up to this length is cached whole, chunk by chunk, for reads that are part of no run.
constexpr off_t kImageLimit = off_t{8} << 20;
// The image is loaded in chunks of four pages: a lone read costs little more than its record.
constexpr off_t kChunkBytes = 16384;
constexpr off_t kRecordBytes = kRecordLength;
constexpr off_t kBlockBytes = kBlockRecords * kRecordBytes;

off_t record_offset(long n) { return static_cast<off_t>(n - 1) * kRecordBytes; }
std::size_t chunk_of(off_t offset) { return static_cast<std::size_t>(offset / kChunkBytes); }
}  // namespace

std::string field_text(std::string_view text) { return fit_field(text, kFieldWidth); }

void check_record_file_kind(FileSystem& fs, std::string_view dos_name) {
  FileStatus st;
  const int rc = fs.status_of(resolve_path(fs, dos_name), st);
  if (rc == 0 && st.kind != FileKind::regular && st.kind != FileKind::missing)
    throw BasicError{kNotARecordFile};
}

RecordFile::~RecordFile() { close(); }

RecordFile::Identity RecordFile::identity_of(const FileStatus& st) {
  return Identity{st.device, st.inode, st.size, st.modified, st.changed};
}

void RecordFile::open(std::string_view dos_name) {
  open_with(dos_name, kOpenReadWrite | kOpenCreate);
}

void RecordFile::open_read_only(std::string_view dos_name) {
  open_with(dos_name, kOpenRead | kOpenNonBlock);
  writable_ = false;  // nothing is written, so no change of this file's own is made
  std::string real;
  if (fs_.real_path(path_, real) != 0) real = path_;
  view_ = std::make_unique<JournalView>(fs_, journal_path(real));
  history_view_ =
      std::make_unique<JournalView>(fs_, history_path(real), JournalView::Source::history);
  try {
    length_ = visible_length(static_cast<std::uint64_t>(length_));
  } catch (const BasicError&) {
    close();
    throw;
  }
  // Cached bytes may be of the file as it stands, not as it was.
  if (view_->in_effect() || history_view_->in_effect()) forget_cache();
}

off_t RecordFile::visible_length(std::uint64_t size) {
  if (view_) {
    view_->refresh();
    // An older version's journal only rewrote and appended, so its roll-back never makes the
    // file longer than it is: neither does the view of it.
    if (view_->in_effect())
      return static_cast<off_t>(std::min<std::uint64_t>(view_->old_length(), size));
  }
  if (history_view_) {
    history_view_->refresh();
    if (history_view_->in_effect()) return static_cast<off_t>(history_view_->old_length());
  }
  return static_cast<off_t>(size);
}

void RecordFile::open_with(std::string_view dos_name, unsigned flags) {
  close();
  if (dos_name.empty()) throw BasicError{64};  // bad file name
  std::string path = resolve_path(fs_, dos_name);
  int fd = fs_.open(path, flags);
  if (fd < 0) {
    forget_cache();
    if (flags & kOpenCreate) raise_create_errno(-fd);
    raise_errno(-fd);
  }
  FileStatus st;
  if (int rc = fs_.status(fd, st)) {
    fs_.close(fd);
    forget_cache();
    raise_errno(-rc);
  }
  if (st.kind != FileKind::regular) {
    fs_.close(fd);
    forget_cache();
    throw BasicError{kNotARecordFile};
  }
  // The cached bytes are this file's only if nothing has touched it since they were kept.
  if (!kept_valid_ || !(identity_of(st) == kept_)) forget_cache();
  kept_valid_ = false;
  fd_ = fd;
  length_ = static_cast<off_t>(st.size);
  path_ = path;
  writable_ = (flags & kOpenWrite) != 0;
  if (writable_) {
    std::string real;
    if (fs_.real_path(path, real) != 0) real = path;
    if (!history_ || history_->record_path() != real) {
      if (history_ && history_->step_open()) history_->leave();
      history_ = std::make_unique<History>(fs_, real);
    }
  }
  last_record_ = 0;
  end_of_file_ = false;
}

void RecordFile::close() {
  if (fd_ >= 0 && writable_ && history_ && history_->step_open()) {
    try {
      if (history_->owner() == History::Owner::step)
        sync_written();  // the step's commit needs the records on disk
      else
        commit_changes();
    } catch (const BasicError& error) {
      // The step is not durable. A HistoryStep's step fails: its commit raises and takes it
      // back. Any other is taken back now if it can be, else at the next open.
      if (history_->owner() == History::Owner::step) {
        history_->fail(error);
      } else {
        try {
          history_->take_back();
        } catch (const BasicError&) {
          history_->leave();
        }
      }
    }
  }
  writable_ = false;
  written_ = false;
  batch_ = false;
  bulk_ = false;
  // Bytes read through a journal are not the file's bytes: they are not kept.
  const bool viewed =
      (view_ && view_->in_effect()) || (history_view_ && history_view_->in_effect());
  view_.reset();
  history_view_.reset();
  if (fd_ < 0) return;
  // The cached bytes are kept only where the file system tells when a file last changed.
  FileStatus st;
  const bool cached = !viewed && (block_first_ != 0 || !image_chunks_.empty());
  kept_valid_ = cached && fs_.status(fd_, st) == 0 && st.modified != 0;
  if (kept_valid_) kept_ = identity_of(st);
  fs_.close(fd_);
  fd_ = -1;
}

History* RecordFile::history_of(std::string_view dos_name) {
  const std::string path = resolve_path(fs_, dos_name);
  std::string real;
  if (fs_.real_path(path, real) != 0) return nullptr;
  if (!history_ || history_->record_path() != real) {
    if (history_ && history_->step_open()) return nullptr;  // another file's step is under way
    history_ = std::make_unique<History>(fs_, real);
  }
  return history_.get();
}

void RecordFile::begin_batch(bool bulk, std::string label, std::uint8_t flags) {
  batch_ = true;
  bulk_ = bulk;
  batch_label_ = std::move(label);
  batch_flags_ = flags;
  if (fd_ >= 0 && writable_ && history_) {
    begin_step_if_none(0);
    if (bulk_) history_->expect_many();
  }
}

void RecordFile::begin_step_if_none(long n) {
  if (history_->step_open()) return;
  if (batch_) {
    history_->begin(batch_label_, History::Owner::batch, static_cast<std::uint64_t>(length_),
                    StepKind::change, {}, batch_flags_);
  } else {
    std::string label = write_label_.empty() ? "write record " + std::to_string(n) : write_label_;
    write_label_.clear();
    history_->begin(std::move(label), History::Owner::write, static_cast<std::uint64_t>(length_));
  }
  if (bulk_) history_->expect_many();
}

void RecordFile::journal_before_write(long n, long count) {
  if (!writable_ || !history_) raise_errno(EBADF);  // a file opened read only takes no write
  begin_step_if_none(n);
  const off_t first = static_cast<off_t>(n - 1) * kRecordBytes;
  const off_t end = first + static_cast<off_t>(count) * kRecordBytes;
  if (first < length_)
    history_->before_rewrite(fd_, static_cast<std::uint64_t>(n), static_cast<std::uint64_t>(count));
  if (end > length_) history_->before_extend();
}

void RecordFile::sync_written() {
  if (fd_ < 0 || !written_) return;
  if (int rc = fs_.sync(fd_)) raise_errno(-rc);
  written_ = false;
}

void RecordFile::commit_changes() {
  batch_ = false;
  bulk_ = false;
  if (fd_ < 0 || !history_ || !history_->step_open()) return;
  sync_written();
  if (history_->owner() != History::Owner::step) history_->commit();
}

void RecordFile::take_back_changes() {
  batch_ = false;
  bulk_ = false;
  if (fd_ < 0 || !history_ || !history_->step_open()) return;
  // The taking back writes through a descriptor of its own: nothing cached is right any more.
  forget_cache();
  written_ = false;
  history_->take_back();
  FileStatus st;
  if (int rc = fs_.status(fd_, st)) raise_errno(-rc);
  length_ = static_cast<off_t>(st.size);
}

void RecordFile::forget_cache() {
  clear_block();
  image_.release();
  image_chunks_.clear();
  image_chunks_.shrink_to_fit();
  kept_valid_ = false;
}

void RecordFile::clear_block() {
  block_.clear();
  block_first_ = 0;
}

std::size_t RecordFile::read_at(char* dest, std::size_t length, off_t offset) {
  std::size_t got = 0;
  while (got < length) {
    const long long n =
        fs_.pread(fd_, dest + got, length - got, static_cast<std::uint64_t>(offset) + got);
    if (n < 0) raise_errno(static_cast<int>(-n));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes_read_ += got;
  if (view_) {
    // The journal is read after the bytes, so that each byte read is old or has its entry.
    length_ = visible_length(static_cast<std::uint64_t>(length_));
    got = view_->apply(dest, length, got, static_cast<std::uint64_t>(offset));
  }
  if (history_view_) {
    length_ = visible_length(static_cast<std::uint64_t>(length_));
    got = history_view_->apply(dest, length, got, static_cast<std::uint64_t>(offset));
  }
  return got;
}

bool RecordFile::load_block(long first, long count) {
  clear_block();
  block_.resize(static_cast<std::size_t>(count) * kRecordLength);
  const std::size_t got = read_at(block_.data(), block_.size(), record_offset(first));
  // Keep whole records only; a short last record is read on its own.
  block_.resize(got - got % kRecordLength);
  block_first_ = block_.empty() ? 0 : first;
  return !block_.empty();
}

std::string_view RecordFile::records_from(long n) {
  if (fd_ < 0) throw BasicError{52};
  if (n < 1 || n > kLastRecordNumber) return {};
  long cached = static_cast<long>(block_.size() / kRecordLength);
  if (block_first_ == 0 || n < block_first_ || n >= block_first_ + cached) {
    if (!load_block(n, kBlockRecords)) return {};
  }
  std::size_t start = static_cast<std::size_t>(n - block_first_) * kRecordLength;
  return block_.view().substr(start);
}

std::string_view RecordFile::records_before(long n) {
  if (fd_ < 0) throw BasicError{52};
  if (n < 1 || n > kLastRecordNumber) return {};
  long cached = static_cast<long>(block_.size() / kRecordLength);
  if (block_first_ == 0 || n < block_first_ || n >= block_first_ + cached) {
    const long first = std::max(1L, n - kBlockRecords + 1);
    load_block(first, n - first + 1);
    cached = static_cast<long>(block_.size() / kRecordLength);
    if (block_first_ == 0 || n >= block_first_ + cached) return {};
  }
  return block_.view().substr(0, static_cast<std::size_t>(n - block_first_ + 1) * kRecordLength);
}

bool RecordFile::image_usable() const { return length_ <= kImageLimit; }

bool RecordFile::image_holds(off_t from, off_t to) const {
  if (to > static_cast<off_t>(image_.size())) return false;
  for (std::size_t k = chunk_of(from); k <= chunk_of(to - 1); ++k)
    if (k >= image_chunks_.size() || image_chunks_[k] == 0) return false;
  return true;
}

void RecordFile::load_image(off_t from, off_t to) {
  from = std::max<off_t>(0, from) / kChunkBytes * kChunkBytes;
  to = std::min(to, length_);
  if (to <= from) return;
  const std::size_t chunks = chunk_of(length_ + kChunkBytes - 1);
  if (image_chunks_.size() < chunks) {
    image_.resize(chunks * static_cast<std::size_t>(kChunkBytes));
    image_chunks_.resize(chunks, 0);
  }
  // Each run of missing chunks in one read.
  std::size_t k = chunk_of(from);
  const std::size_t last = chunk_of(to - 1);
  while (k <= last) {
    if (image_chunks_[k] != 0) {
      ++k;
      continue;
    }
    std::size_t end = k;
    while (end + 1 <= last && image_chunks_[end + 1] == 0) ++end;
    const off_t offset = static_cast<off_t>(k) * kChunkBytes;
    const off_t wanted = std::min(static_cast<off_t>(end + 1) * kChunkBytes, length_) - offset;
    const std::size_t got =
        read_at(image_.data() + offset, static_cast<std::size_t>(wanted), offset);
    // The chunks read are loaded; a file found shorter than thought ends there.
    for (std::size_t c = k;
         c <= end && static_cast<off_t>(c) * kChunkBytes < offset + static_cast<off_t>(got); ++c)
      image_chunks_[c] = 1;
    if (static_cast<off_t>(got) < wanted) {
      length_ = offset + static_cast<off_t>(got);
      return;
    }
    k = end + 1;
  }
}

void RecordFile::prefetch(long n) const {
  if (n < 1 || n > kLastRecordNumber) return;
  const off_t offset = record_offset(n);
  if (!image_holds(offset, offset + kRecordBytes)) return;
  for (off_t at = offset; at < offset + kRecordBytes; at += 64)
    __builtin_prefetch(image_.data() + at);
  __builtin_prefetch(image_.data() + offset + kRecordBytes - 1);
}

bool RecordFile::read(long n) {
  if (fd_ < 0) throw BasicError{52};
  if (n < 1) throw BasicError{63};
  const long previous = last_record_;
  last_record_ = n;
  end_of_file_ = false;
  if (n <= kLastRecordNumber) {
    const off_t offset = record_offset(n);
    const long cached = static_cast<long>(block_.size() / kRecordLength);
    std::string_view record;
    if (block_first_ != 0 && n >= block_first_ && n < block_first_ + cached) {
      record = block_.view().substr(static_cast<std::size_t>(n - block_first_) * kRecordLength);
    } else if (image_usable() && offset + kRecordBytes <= length_) {
      if (!image_holds(offset, offset + kRecordBytes)) {
        // A run loads a block's worth in its direction; a lone read just its record's chunks.
        if (n - 1 == previous)
          load_image(offset, offset + kBlockBytes);
        else if (n + 1 == previous)
          load_image(offset + kRecordBytes - kBlockBytes, offset + kRecordBytes);
        else
          load_image(offset, offset + kRecordBytes);
      }
      if (image_holds(offset, offset + kRecordBytes) && offset + kRecordBytes <= length_)
        record = image_.view().substr(static_cast<std::size_t>(offset));
    } else if (n - 1 == previous) {
      record = records_from(n);
    } else if (n + 1 == previous) {
      record = records_before(n);
      if (!record.empty()) record = record.substr(record.size() - kRecordLength);
    }
    if (record.size() >= static_cast<std::size_t>(kRecordLength)) {
      buffer_.bytes.assign(record.substr(0, kRecordLength));
      return true;
    }
  }
  // The record alone; what is missing of it is NUL.
  buffer_.bytes.assign(kRecordLength, '\0');
  if (n > kLastRecordNumber) {
    end_of_file_ = true;
    return false;
  }
  const std::size_t got = read_at(buffer_.bytes.data(), kRecordLength, record_offset(n));
  end_of_file_ = got < static_cast<std::size_t>(kRecordLength);
  return !end_of_file_;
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
  if (writable_ && history_ && !history_->step_open() && !batch_) {
    // A write that is a step of its own: one sync before it, one after (data/history.h).
    begin_step_if_none(n);
    history_->declare_single_write(static_cast<std::uint64_t>(n), bytes,
                                   static_cast<std::uint64_t>(std::max(length_, end)));
  }
  journal_before_write(n, 1);
  if (int rc =
          write_all_at(fs_, fd_, bytes.data(), kRecordLength, static_cast<std::uint64_t>(offset))) {
    // A record written at the end that did not get written whole is taken back: the file
    // is cut to where it ended before (a short last record it held, never a record of its
    // own, goes too), so it stays a whole number of records. A rewrite in place touched
    // only its own 300 bytes.
    if (end > length_ &&
        fs_.truncate(fd_, static_cast<std::uint64_t>(std::min(length_, offset))) == 0)
      length_ = std::min(length_, offset);
    forget_cache();
    raise_errno(-rc);
  }
  const off_t old_length = length_;
  length_ = std::max(length_, end);
  buffer_.bytes.assign(bytes.substr(0, kRecordLength));
  last_record_ = n;
  end_of_file_ = false;
  update_caches(offset, bytes, old_length);
  written_ = true;
  history_->after_write(static_cast<std::uint64_t>(n), bytes);
  if (history_->owner() == History::Owner::write) commit_changes();
}

void RecordFile::update_caches(off_t offset, std::string_view bytes, off_t old_length) {
  const off_t end = offset + static_cast<off_t>(bytes.size());
  // The run block holds whole records: the written one is copied in; a block that ended
  // just before it is dropped.
  const long n = static_cast<long>(offset / kRecordBytes) + 1;
  const long cached = static_cast<long>(block_.size() / kRecordLength);
  if (block_first_ != 0 && n >= block_first_ && n < block_first_ + cached)
    std::memcpy(block_.data() + static_cast<std::size_t>(n - block_first_) * kRecordLength,
                bytes.data(), bytes.size());
  else if (block_first_ != 0 && n == block_first_ + cached)
    clear_block();
  if (image_chunks_.empty() || end <= offset) return;
  // The image: the bytes of each loaded chunk are copied in. Chunks from the old end of the
  // file on are dropped when the file grew, since a chunk loaded there ended with the file.
  const std::size_t last = std::min(chunk_of(end - 1), image_chunks_.size() - 1);
  for (std::size_t k = chunk_of(offset); k <= last; ++k) {
    if (image_chunks_[k] == 0) continue;
    const off_t from = std::max(offset, static_cast<off_t>(k) * kChunkBytes);
    const off_t to = std::min(end, static_cast<off_t>(k + 1) * kChunkBytes);
    std::memcpy(image_.data() + from, bytes.data() + (from - offset),
                static_cast<std::size_t>(to - from));
  }
  if (end > old_length)
    for (std::size_t k = chunk_of(old_length); k <= last; ++k) image_chunks_[k] = 0;
}

void RecordFile::drop_cached() {
  clear_block();
  std::fill(image_chunks_.begin(), image_chunks_.end(), 0);
}

long RecordFile::complete_records() {
  if (fd_ < 0) throw BasicError{52};
  FileStatus st;
  if (int rc = fs_.status(fd_, st)) raise_errno(-rc);
  const off_t size = visible_length(st.size);
  length_ = size;
  return static_cast<long>(size / kRecordLength);
}

long long RecordFile::length() {
  if (fd_ < 0) throw BasicError{52};
  FileStatus st;
  if (int rc = fs_.status(fd_, st)) raise_errno(-rc);
  const off_t size = visible_length(st.size);
  length_ = size;
  return static_cast<long long>(size);
}

void RecordFile::write_records(long n, std::string_view records) {
  if (fd_ < 0) throw BasicError{52};
  const long count = static_cast<long>(records.size() / kRecordLength);
  if (n < 1 || n > kLastRecordNumber - count) throw BasicError{63};
  // The caches may hold the records being replaced.
  drop_cached();
  journal_before_write(n, count);
  off_t offset = static_cast<off_t>(n - 1) * kRecordLength;
  if (int rc = write_all_at(fs_, fd_, records.data(), records.size(),
                            static_cast<std::uint64_t>(offset)))
    raise_errno(-rc);
  written_ = true;
  history_->after_write(static_cast<std::uint64_t>(n), records);
  length_ = std::max(length_, offset + static_cast<off_t>(records.size()));
  if (count > 0) last_record_ = n + count - 1;
  end_of_file_ = false;
}

void RecordFile::cut_to(long long length) {
  if (fd_ < 0) throw BasicError{52};
  drop_cached();
  if (length < length_) {
    // The records cut off are saved first, as records rewritten are.
    const long first = static_cast<long>(length / kRecordBytes) + 1;
    const long count = static_cast<long>((length_ - 1) / kRecordBytes) + 1 - first + 1;
    journal_before_write(first, count);
  } else if (writable_ && history_) {
    begin_step_if_none(0);
  }
  if (int rc = fs_.truncate(fd_, static_cast<std::uint64_t>(length))) raise_errno(-rc);
  written_ = true;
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
