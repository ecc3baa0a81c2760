#include "data/journal_view.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "data/history_log.h"
#include "data/record_journal.h"
#include "data/record_layout.h"
#include "platform/file_services.h"
#include "platform/jumps.h"

namespace recordia {

namespace {
constexpr std::uint64_t kRecordBytes = kRecordLength;
}  // namespace

JournalView::~JournalView() {
  if (fd_ >= 0) fs_.close(fd_);
}

void JournalView::unreadable(int err) const {
  throw JournalNotReadable{{err == 0 ? 75 : error_number_for_errno(err), err}};
}

std::string JournalView::read_journal(std::uint64_t offset, std::size_t length) {
  std::string out(length, '\0');
  std::size_t got = 0;
  while (got < length) {
    const long long n = fs_.pread(fd_, out.data() + got, length - got, offset + got);
    if (n < 0) unreadable(static_cast<int>(-n));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  return out;
}

void JournalView::refresh() {
  if (fd_ < 0) {
    // A device or a named pipe under the journal's name is never opened (an open may wait
    // or have effects); the roll-back refuses it too.
    FileStatus st;
    const int rc = fs_.status_of(path_, st, false);
    if (rc == -ENOENT || (rc == 0 && st.kind == FileKind::missing)) return;
    if (rc != 0) unreadable(-rc);
    if (st.kind != FileKind::regular) unreadable(0);
    const int fd = fs_.open(path_, kOpenRead | kOpenNoFollow | kOpenNonBlock);
    if (fd == -ENOENT) return;  // the change ended in between
    if (fd < 0) unreadable(-fd);
    fd_ = fd;
    if (fs_.status(fd_, st) != 0 || st.kind != FileKind::regular) unreadable(0);
  }
  if (source_ == Source::history) {
    refresh_history();
    return;
  }
  if (!old_length_) {
    old_length_ = journal_old_length(read_journal(0, kJournalHeaderBytes));
    if (!old_length_) return;
    next_entry_ = kJournalHeaderBytes;
  }
  // Entries up to the first that is not whole, as the roll-back takes them; a later refresh
  // reads on from there, as an entry being written becomes whole.
  for (;;) {
    const std::string bytes = read_journal(next_entry_, kJournalEntryBytes);
    const std::optional<JournalEntry> entry = journal_entry(bytes);
    if (!entry) break;
    next_entry_ += kJournalEntryBytes;
    const std::uint64_t n = entry->record;
    if (!journal_entry_in_old_file(n, *old_length_)) continue;
    old_records_[n] = std::string(entry->old_bytes);
  }
}

void JournalView::refresh_history() {
  if (next_entry_ == 0) {
    HeaderFault fault = HeaderFault::torn;
    // A history being made, or one the next open sets aside, holds no change of this file.
    if (!read_history_header(read_journal(0, kHistoryHeaderBytes), fault)) return;
    next_entry_ = kHistoryHeaderBytes;
  }
  for (;;) {
    const std::optional<std::size_t> size = frame_size(read_journal(next_entry_, 5));
    if (!size) break;
    const std::string bytes = read_journal(next_entry_, *size);
    const std::optional<Frame> frame = read_frame(bytes);
    if (!frame) break;
    next_entry_ += *size;
    if (old_length_) {
      // In effect: only the old records of that step count, as its taking back uses them.
      if (frame->type == FrameType::begin) {
        step_ = 0;  // a later step is not seen
      } else if (frame->type == FrameType::old_records && step_ != 0) {
        if (const std::optional<RecordsFrame> r = read_records(frame->payload))
          for (std::uint64_t k = 0; k < r->bytes.size() / kRecordBytes; ++k)
            if (journal_entry_in_old_file(r->first + k, *old_length_))
              old_records_.emplace(r->first + k,
                                   std::string(r->bytes.substr(k * kRecordBytes, kRecordBytes)));
      }
      continue;
    }
    switch (frame->type) {
      case FrameType::begin:
        if (const std::optional<BeginFrame> b = read_begin(frame->payload)) {
          step_found_ = true;
          step_ = b->step;
          step_old_length_ = b->old_length;
          step_records_.clear();
        }
        break;
      case FrameType::old_records:
        if (const std::optional<RecordsFrame> r = read_records(frame->payload); r && step_found_)
          for (std::uint64_t k = 0; k < r->bytes.size() / kRecordBytes; ++k)
            if (journal_entry_in_old_file(r->first + k, step_old_length_))
              step_records_.emplace(r->first + k,
                                    std::string(r->bytes.substr(k * kRecordBytes, kRecordBytes)));
        break;
      case FrameType::commit:
      case FrameType::abort:
        step_found_ = false;
        step_records_.clear();
        break;
      default:
        break;
    }
  }
  if (!old_length_ && step_found_) {
    old_length_ = step_old_length_;
    old_records_ = std::move(step_records_);
    step_records_.clear();
  }
}

std::size_t JournalView::apply(char* dest, std::size_t wanted, std::size_t got,
                               std::uint64_t offset) const {
  if (!old_length_) return got;
  const std::size_t valid =
      offset >= *old_length_
          ? 0
          : static_cast<std::size_t>(std::min<std::uint64_t>(wanted, *old_length_ - offset));
  // The roll-back cuts the file to its old length, which fills a shorter file with NUL; the
  // bytes read past it are not the file's.
  if (got < valid) std::memset(dest + got, 0, valid - got);
  if (got > valid) std::memset(dest + valid, 0, got - valid);
  const std::uint64_t end = offset + valid;
  for (auto it = old_records_.lower_bound(offset / kRecordBytes + 1);
       it != old_records_.end() && (it->first - 1) * kRecordBytes < end; ++it) {
    const std::uint64_t start = (it->first - 1) * kRecordBytes;
    const std::uint64_t from = std::max(offset, start);
    const std::uint64_t to = std::min(end, start + kRecordBytes);
    std::memcpy(dest + (from - offset), it->second.data() + (from - start),
                static_cast<std::size_t>(to - from));
  }
  return valid;
}

}  // namespace recordia
