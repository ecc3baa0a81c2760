#include "data/history.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <random>

#include "data/record_layout.h"
#include "platform/atomic_file.h"
#include "platform/file_services.h"
#include "platform/jumps.h"

namespace recordia {

namespace {

constexpr std::uint64_t kRecordBytes = kRecordLength;
constexpr std::uint64_t kFrameRecords = 4096;      // records in one old or new frame at most
constexpr std::uint64_t kFirstBulkGroup = 4096;    // records saved ahead by a bulk step at first
constexpr std::uint64_t kLargestGroup = 1u << 24;  // and at most
constexpr std::size_t kFlushBytes = 4u << 20;      // frames kept in memory before a write
constexpr std::uint64_t kDefaultLimit = 64ull << 20;
constexpr int kNotRegular = 75;

void check(int rc) {
  if (rc < 0) raise_errno(-rc);
}

std::string random_identity() {
  std::random_device random;
  std::string out;
  for (int i = 0; i < 4; ++i) {
    const unsigned value = random();
    for (int k = 0; k < 4; ++k) out += static_cast<char>((value >> (8 * k)) & 0xFF);
  }
  return out;
}

std::uint64_t records_in(std::uint64_t length) {
  return length / kRecordBytes + (length % kRecordBytes != 0);
}

void note_touched(HistoryStepInfo& info, std::uint64_t n, std::uint64_t count) {
  for (std::uint64_t k = n; k < n + count; ++k) {
    if (std::find(info.few.begin(), info.few.end(), k) != info.few.end()) continue;
    if (info.few.size() < 8) info.few.push_back(k);
    info.touched += 1;  // an upper bound past the first eight distinct numbers
  }
  info.lowest = info.lowest == 0 ? n : std::min(info.lowest, n);
  info.highest = std::max(info.highest, n + count - 1);
}

// Writes a companion file back to content (nothing: removes it), replacing it whole.
void put_companion(FileSystem& fs, const std::string& path,
                   const std::optional<std::string>& content) {
  if (!content) {
    const int rc = fs.remove(path);
    if (rc != 0 && rc != -ENOENT) raise_errno(-rc);
    check(fs.sync_folder(folder_of(path)));
    return;
  }
  AtomicFile file(fs, path);
  file.write(*content);
  file.commit();
}

// The records a step cut off count as touched.
void note_cut_records(HistoryStepInfo& info) {
  const std::uint64_t kept = records_in(info.new_length), had = records_in(info.begin.old_length);
  if (had > kept) note_touched(info, kept + 1, had - kept);
}

}  // namespace

std::string with_thousands(std::uint64_t value) {
  std::string digits = std::to_string(value);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

std::string history_path(const std::string& record_path) { return record_path + ".HIS"; }

std::uint64_t history_limit() {
  const char* text = std::getenv("RECORDIA_HISTORY_LIMIT");
  if (!text || !*text) return kDefaultLimit;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  std::uint64_t scale = 1;
  if (end && (*end == 'K' || *end == 'k')) scale = 1ull << 10;
  if (end && (*end == 'M' || *end == 'm')) scale = 1ull << 20;
  if (end && (*end == 'G' || *end == 'g')) scale = 1ull << 30;
  if (end == text || value == 0) return kDefaultLimit;
  return value * scale;
}

History::History(FileSystem& fs, std::string record_path)
    : fs_(fs), record_path_(std::move(record_path)), path_(history_path(record_path_)) {}

History::~History() {
  if (fd_ >= 0) {
    try {
      flush();
    } catch (const BasicError&) {
      // What was not written belongs to a step left unfinished: the next open takes it back.
    }
    fs_.close(fd_);
  }
}

std::string History::read_log(std::uint64_t offset, std::size_t length) {
  std::string out(length, '\0');
  std::size_t got = 0;
  while (got < length) {
    const long long n = fs_.pread(fd_, out.data() + got, length - got, offset + got);
    if (n < 0) raise_errno(static_cast<int>(-n));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  return out;
}

void History::set_aside(const std::string& why, std::vector<std::string>& notes) {
  if (fd_ >= 0) fs_.close(fd_);
  fd_ = -1;
  for (int k = 1; k < 1000; ++k) {
    const std::string aside = path_ + "." + std::to_string(k);
    FileStatus st;
    if (fs_.status_of(aside, st, false) == 0 && st.kind != FileKind::missing) continue;
    check(fs_.rename(path_, aside));
    check(fs_.sync_folder(folder_of(path_)));
    const std::string base = path_.substr(path_.rfind('/') + 1);
    notes.push_back("the history " + base + " " + why + "; it was set aside as " +
                    aside.substr(aside.rfind('/') + 1) + " and a new one begun");
    return;
  }
  throw BasicError{kNotRegular};
}

void History::open_log(bool create) {
  if (fd_ >= 0) return;
  FileStatus record;
  check(fs_.status_of(record_path_, record));
  FileStatus st;
  const int rc = fs_.status_of(path_, st, false);
  if (rc != 0 && rc != -ENOENT) raise_errno(-rc);
  if (st.kind != FileKind::missing && st.kind != FileKind::regular) throw BasicError{kNotRegular};
  if (st.kind == FileKind::missing) {
    if (!create) return;
    const int fd =
        fs_.open(path_, kOpenReadWrite | kOpenCreate | kOpenExclusive | kOpenNoFollow, 0644);
    if (fd < 0) raise_create_errno(-fd);
    header_ = HistoryHeader{kHistoryVersion, record.device, record.inode, random_identity()};
    const std::string bytes = history_header_bytes(header_);
    int w = write_all_at(fs_, fd, bytes.data(), bytes.size(), 0);
    if (w == 0) w = fs_.sync(fd);
    if (w == 0) w = fs_.sync_folder(folder_of(path_));
    if (w != 0) {
      fs_.close(fd);
      fs_.remove(path_);
      raise_errno(-w);
    }
    fd_ = fd;
    end_ = bytes.size();
    return;
  }
  const int fd = fs_.open(path_, kOpenReadWrite | kOpenNoFollow | kOpenNonBlock);
  if (fd < 0) raise_errno(-fd);
  fd_ = fd;
}

void History::load(std::vector<std::string>& notes) {
  if (loaded_) return;
  steps_.clear();
  open_ = false;
  out_.clear();
  open_log(false);
  loaded_ = true;
  if (fd_ < 0) return;
  FileStatus st;
  check(fs_.status(fd_, st));
  HeaderFault fault = HeaderFault::torn;
  const std::optional<HistoryHeader> header =
      read_history_header(read_log(0, kHistoryHeaderBytes), fault);
  FileStatus record;
  check(fs_.status_of(record_path_, record));
  if (!header && st.size == 0) {
    // Made and never written: a run stopped before the first sync.
    fs_.close(fd_);
    fd_ = -1;
    check(fs_.remove(path_));
    return;
  }
  if (!header) {
    set_aside(fault == HeaderFault::newer_version ? "was written by a newer version"
                                                  : "is damaged at its start",
              notes);
    return;
  }
  if (header->device != record.device || header->inode != record.inode) {
    set_aside("belongs to another record file", notes);
    return;
  }
  header_ = *header;
  // The frames, step by step; a frame torn or damaged ends the log.
  std::uint64_t at = kHistoryHeaderBytes;
  std::uint64_t whole = at;  // after the last frame read whole
  HistoryStepInfo* current = nullptr;
  while (at < st.size) {
    const std::string head = read_log(at, 5);
    const std::optional<std::size_t> size = frame_size(head);
    if (!size || at + *size > st.size) break;
    const std::string bytes = read_log(at, *size);
    const std::optional<Frame> frame = read_frame(bytes);
    if (!frame) break;
    bool good = true;
    switch (frame->type) {
      case FrameType::begin: {
        const std::optional<BeginFrame> begin = read_begin(frame->payload);
        if (!begin) {
          good = false;
          break;
        }
        steps_.push_back(HistoryStepInfo{});
        current = &steps_.back();
        current->begin = *begin;
        current->offset = at;
        break;
      }
      case FrameType::old_records:
      case FrameType::new_records: {
        const std::optional<RecordsFrame> records = read_records(frame->payload);
        if (!records || !current || current->committed || current->aborted) {
          good = false;
          break;
        }
        current->ended = false;  // more writes than an end frame before told of
        const std::uint64_t count = records->bytes.size() / kRecordBytes;
        current->records.push_back({frame->type, at + 5 + 8, records->first, count});
        if (frame->type == FrameType::new_records) note_touched(*current, records->first, count);
        break;
      }
      case FrameType::file: {
        std::optional<FileFrame> file = read_file_frame(frame->payload);
        if (!file || !current || current->committed || current->aborted) {
          good = false;
          break;
        }
        current->ended = false;
        current->files.push_back(std::move(*file));
        break;
      }
      case FrameType::end: {
        const std::optional<std::uint64_t> length = read_number(frame->payload);
        if (!length || !current) {
          good = false;
          break;
        }
        current->ended = true;
        current->new_length = *length;
        note_cut_records(*current);
        break;
      }
      case FrameType::commit:
      case FrameType::abort: {
        const std::optional<std::uint64_t> number = read_number(frame->payload);
        if (!number || !current || *number != current->begin.step ||
            (frame->type == FrameType::commit && !current->ended)) {
          good = false;
          break;
        }
        (frame->type == FrameType::commit ? current->committed : current->aborted) = true;
        break;
      }
    }
    if (!good) break;
    at += *size;
    whole = at;
    if (current) current->end_offset = at;
  }
  end_ = whole;
  if (whole < st.size) {
    // A damaged or torn tail: the frames read whole stay, the rest is cut.
    const bool unfinished = !steps_.empty() && !steps_.back().committed && !steps_.back().aborted;
    check(fs_.truncate(fd_, whole));
    check(fs_.sync(fd_));
    if (!unfinished) {
      const std::string base = path_.substr(path_.rfind('/') + 1);
      notes.push_back(
          "the history " + base + " was damaged after step " +
          (steps_.empty() ? std::string("0") : std::to_string(steps_.back().begin.step)) + "; " +
          std::to_string(st.size - whole) + " bytes were cut");
    }
  }
  replay();
}

void History::replay() {
  // The first step of a number. Each step is begun as the next of the log, so the numbers
  // rise and a binary search finds it; a log whose numbers do not rise is searched from the
  // start.
  const bool rising = std::is_sorted(steps_.begin(), steps_.end(),
                                     [](const HistoryStepInfo& a, const HistoryStepInfo& b) {
                                       return a.begin.step < b.begin.step;
                                     });
  const auto first_of = [&](std::uint64_t n) {
    const auto it =
        rising ? std::lower_bound(steps_.begin(), steps_.end(), n,
                                  [](const HistoryStepInfo& info, std::uint64_t number) {
                                    return info.begin.step < number;
                                  })
               : std::find_if(steps_.begin(), steps_.end(),
                              [n](const HistoryStepInfo& info) { return info.begin.step == n; });
    return it != steps_.end() && it->begin.step == n ? it : steps_.end();
  };
  // Steps no longer in the log (trimmed) cannot be taken back or put back: a step an undo or
  // redo names is looked for as it is met (a step done is one of the log's own), so that a
  // replay costs one reading of the steps.
  auto present = [&](std::uint64_t n) { return first_of(n) != steps_.end(); };
  std::vector<std::uint64_t> done, undone;
  for (HistoryStepInfo& info : steps_) info.undone = false;
  for (const HistoryStepInfo& info : steps_) {
    if (!info.committed) continue;
    switch (info.begin.kind) {
      case StepKind::change:
        done.push_back(info.begin.step);
        undone.clear();
        break;
      case StepKind::undo:
        for (std::uint64_t ref : info.begin.refs) {
          if (!present(ref)) continue;
          auto it = std::find(done.begin(), done.end(), ref);
          if (it != done.end()) done.erase(it);
          undone.push_back(ref);
        }
        break;
      case StepKind::redo:
        for (std::uint64_t ref : info.begin.refs) {
          if (!present(ref)) continue;
          auto it = std::find(undone.begin(), undone.end(), ref);
          if (it != undone.end()) undone.erase(it);
          done.push_back(ref);
        }
        break;
    }
  }
  for (std::uint64_t n : undone) {
    auto it = first_of(n);
    if (rising) {
      for (; it != steps_.end() && it->begin.step == n; ++it) it->undone = true;
    } else {
      for (; it != steps_.end(); ++it)
        if (it->begin.step == n) it->undone = true;
    }
  }
  undoable_ = std::vector<std::uint64_t>(done.rbegin(), done.rend());
  redoable_ = std::vector<std::uint64_t>(undone.rbegin(), undone.rend());
}

const std::vector<HistoryStepInfo>& History::steps() {
  std::vector<std::string> ignored;
  load(ignored);
  return steps_;
}

std::vector<std::uint64_t> History::undoable() {
  steps();
  return undoable_;
}

std::vector<std::uint64_t> History::redoable() {
  steps();
  return redoable_;
}

const HistoryStepInfo* History::step(std::uint64_t number) {
  for (const HistoryStepInfo& info : steps_)
    if (info.begin.step == number) return &info;
  return nullptr;
}

std::uint64_t History::next_step_number() {
  steps();
  if (open_) return begin_.step;
  return steps_.empty() ? 1 : steps_.back().begin.step + 1;
}

void History::for_each_record(const HistoryStepInfo& info, FrameType type,
                              const std::function<void(std::uint64_t, std::string_view)>& each) {
  flush();
  for (const HistoryStepInfo::Records& r : info.records) {
    if (r.type != type) continue;
    const std::string bytes = read_log(r.payload_offset, r.count * kRecordBytes);
    if (bytes.size() != r.count * kRecordBytes) throw BasicError{62};
    for (std::uint64_t k = 0; k < r.count; ++k)
      each(r.first + k, std::string_view(bytes).substr(k * kRecordBytes, kRecordBytes));
  }
}

void History::recover(std::vector<std::string>& notes) {
  load(notes);
  if (steps_.empty() || fd_ < 0) return;
  HistoryStepInfo& last = steps_.back();
  if (last.committed || last.aborted) return;
  if (last.ended && step_complete_on_disk(last)) {
    // Every write of the step reached the disk; only its commit frame did not.
    append(FrameType::commit, number_payload(last.begin.step));
    sync();
    last.committed = true;
    last.end_offset = end_;
    replay();
    return;
  }
  // The records it had appended count too: their new bytes may not have reached the history.
  FileStatus record;
  std::uint64_t records = last.touched;
  if (fs_.status_of(record_path_, record) == 0 && record.size > last.begin.old_length)
    records = std::max(records, (record.size - last.begin.old_length) / kRecordBytes);
  roll_back(last);
  append(FrameType::abort, number_payload(last.begin.step));
  sync();
  last.aborted = true;
  last.end_offset = end_;
  std::string what = "an unfinished " + last.begin.label;
  if (records > 0)
    what += " of " + with_thousands(records) + (records == 1 ? " record" : " records");
  notes.push_back(what + " was taken back");
  replay();
}

bool History::step_complete_on_disk(const HistoryStepInfo& info) {
  FileStatus st;
  if (fs_.status_of(record_path_, st) != 0 || st.size != info.new_length) return false;
  const int fd = fs_.open(record_path_, kOpenRead | kOpenNonBlock);
  if (fd < 0) return false;
  bool same = true;
  for (const HistoryStepInfo::Records& r : info.records) {
    if (r.type != FrameType::new_records) continue;
    const std::string wanted = read_log(r.payload_offset, r.count * kRecordBytes);
    std::string found(wanted.size(), '\0');
    const long long got = fs_.pread(fd, found.data(), found.size(), (r.first - 1) * kRecordBytes);
    // A later frame may write the same record again: only the last one must match, which a
    // step of single writes (the only kind that leaves its commit unsynced) never has.
    if (got != static_cast<long long>(found.size()) || found != wanted) same = false;
  }
  fs_.close(fd);
  for (const FileFrame& f : info.files)
    if (f.extension != ".CNT") {
      int error = 0;
      const std::optional<std::string> now =
          read_settings_file(fs_, record_path_ + f.extension, false, &error);
      if (now != f.after) same = false;
    }
  return same;
}

void History::roll_back(const HistoryStepInfo& info) {
  const int fd = fs_.open(record_path_, kOpenReadWrite | kOpenNonBlock);
  if (fd < 0) raise_errno(-fd);
  try {
    // The old records, the newest frame first, so that the oldest bytes of a record win.
    for (auto r = info.records.rbegin(); r != info.records.rend(); ++r) {
      if (r->type != FrameType::old_records) continue;
      const std::string bytes = read_log(r->payload_offset, r->count * kRecordBytes);
      if (bytes.size() != r->count * kRecordBytes) throw BasicError{62};
      // Only what lay in the file: a short last record is written back as short as it was.
      const std::uint64_t at = (r->first - 1) * kRecordBytes;
      if (at >= info.begin.old_length) continue;
      const std::size_t length = static_cast<std::size_t>(
          std::min<std::uint64_t>(bytes.size(), info.begin.old_length - at));
      check(write_all_at(fs_, fd, bytes.data(), length, at));
    }
    check(fs_.truncate(fd, info.begin.old_length));
    check(fs_.sync(fd));
  } catch (...) {
    fs_.close(fd);
    throw;
  }
  fs_.close(fd);
  // Each companion file as it was before the step's first write of it.
  for (auto f = info.files.rbegin(); f != info.files.rend(); ++f) {
    bool earlier = false;
    for (auto g = f + 1; g != info.files.rend(); ++g)
      earlier = earlier || g->extension == f->extension;
    if (!earlier) put_companion(fs_, record_path_ + f->extension, f->before);
  }
}

void History::begin(std::string label, Owner owner, std::uint64_t record_length, StepKind kind,
                    std::vector<std::uint64_t> refs, std::uint8_t flags) {
  std::vector<std::string> notes;
  if (loaded_ && fd_ >= 0) {
    // Another writer (another program holding the lock before, or another History of this
    // file) may have added steps since this one read the log: read it again.
    FileStatus st;
    if (fs_.status(fd_, st) != 0 || st.size != end_ + out_.size()) {
      flush();
      fs_.close(fd_);
      fd_ = -1;
      loaded_ = false;
    }
  }
  load(notes);
  open_log(true);
  begin_ = BeginFrame{};
  begin_.step = steps_.empty() ? 1 : steps_.back().begin.step + 1;
  begin_.time = static_cast<std::int64_t>(std::time(nullptr));
  begin_.kind = kind;
  begin_.flags = flags;
  begin_.old_length = record_length;
  begin_.label = std::move(label);
  begin_.refs = std::move(refs);
  begin_.source = std::move(next_source_);
  declared_end_.reset();
  declared_record_ = 0;
  declared_bytes_.clear();
  next_source_.clear();
  owner_ = owner;
  open_ = true;
  failure_.reset();
  durable_ = false;
  bulk_ = false;
  group_ = 1;
  old_records_ = records_in(record_length);
  saved_.assign(static_cast<std::size_t>(old_records_), false);
  last_written_ = 0;
  run_.clear();
  run_first_ = 0;
  info_ = HistoryStepInfo{};
  info_.begin = begin_;
  begin_offset_ = end_ + out_.size();
  info_.offset = begin_offset_;
  append(FrameType::begin, begin_payload(begin_));
}

void History::expect_many() {
  if (!open_ || bulk_) return;
  bulk_ = true;
  group_ = std::max(group_, kFirstBulkGroup);
}

void History::append(FrameType type, std::string_view payload, std::string_view rest) {
  append_frame(out_, type, payload, rest);
  if (out_.size() >= kFlushBytes) flush();
}

void History::flush() {
  if (out_.empty() || fd_ < 0) return;
  check(write_all_at(fs_, fd_, out_.data(), out_.size(), end_));
  end_ += out_.size();
  out_.clear();
}

void History::sync() {
  flush();
  if (fd_ >= 0) check(fs_.sync(fd_));
  durable_ = true;
}

void History::before_rewrite(int fd, std::uint64_t n, std::uint64_t count) {
  check_not_failed();
  if (!open_ || n > old_records_ || count == 0) return;
  const std::uint64_t last = std::min(old_records_, n + count - 1);
  const bool backward = last_written_ != 0 && n + 1 == last_written_ && count == 1;
  bool saved_any = false;
  for (std::uint64_t k = n; k <= last; ++k) {
    if (saved_[static_cast<std::size_t>(k - 1)]) continue;
    // A run of records not saved yet, from k on (or, walking backward, down to k), as long as
    // the group and the records already saved allow.
    std::uint64_t from = k, to = k;
    const std::uint64_t want = std::max<std::uint64_t>(group_, last - k + 1);
    if (backward) {
      while (from > 1 && k - from + 1 < want && !saved_[static_cast<std::size_t>(from - 2)]) --from;
    } else {
      while (to < old_records_ && to - k + 1 < want && !saved_[static_cast<std::size_t>(to)]) ++to;
    }
    for (std::uint64_t first = from; first <= to; first += kFrameRecords) {
      const std::uint64_t records = std::min(kFrameRecords, to - first + 1);
      std::string bytes(records * kRecordBytes, '\0');
      std::size_t got = 0;
      while (got < bytes.size()) {
        const long long r =
            fs_.pread(fd, bytes.data() + got, bytes.size() - got, (first - 1) * kRecordBytes + got);
        if (r < 0) raise_errno(static_cast<int>(-r));
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
      }
      const std::uint64_t payload_at = end_ + out_.size() + 5 + 8;
      append(FrameType::old_records, records_payload_head(first), bytes);
      info_.records.push_back({FrameType::old_records, payload_at, first, records});
    }
    for (std::uint64_t j = from; j <= to; ++j) saved_[static_cast<std::size_t>(j - 1)] = true;
    saved_any = true;
    k = backward ? k : to;
  }
  if (!saved_any) return;
  emit_declared();
  sync();
  if (bulk_) group_ = std::min(group_ * 4, kLargestGroup);
}

void History::before_extend() {
  check_not_failed();
  if (!open_) return;
  emit_declared();
  if (!durable_) sync();
}

void History::emit_new_run() {
  if (run_.empty()) return;
  const std::uint64_t count = run_.size() / kRecordBytes;
  const std::uint64_t payload_at = end_ + out_.size() + 5 + 8;
  info_.records.push_back({FrameType::new_records, payload_at, run_first_, count});
  note_touched(info_, run_first_, count);
  append(FrameType::new_records, records_payload_head(run_first_), run_);
  run_.clear();
  durable_ = false;
}

void History::declare_single_write(std::uint64_t n, std::string_view bytes,
                                   std::uint64_t new_length) {
  if (!open_) return;
  declared_bytes_.assign(bytes.substr(0, kRecordBytes));
  declared_end_ = new_length;
  declared_record_ = n;
}

void History::emit_declared() {
  if (declared_bytes_.empty()) return;
  // The new record and the step's end, after its old records: the frames of a step keep
  // their order (old and new records, then the end).
  emit_new_run();
  run_first_ = declared_record_;
  run_ = std::move(declared_bytes_);
  declared_bytes_.clear();
  emit_new_run();
  append(FrameType::end, number_payload(*declared_end_));
}

void History::after_write(std::uint64_t n, std::string_view records) {
  if (!open_ || records.empty()) return;
  if (declared_record_ != 0 && declared_bytes_.empty() && n == declared_record_ &&
      records.size() == kRecordBytes) {
    declared_record_ = 0;
    last_written_ = n;
    return;
  }
  const std::uint64_t count = records.size() / kRecordBytes;
  if (!run_.empty() && n != run_first_ + run_.size() / kRecordBytes) emit_new_run();
  if (run_.empty()) run_first_ = n;
  run_.append(records.substr(0, count * kRecordBytes));
  if (run_.size() >= kFrameRecords * kRecordBytes) emit_new_run();
  last_written_ = n + count - 1;
}

void History::note_file(const std::string& extension, const std::optional<std::string>& before,
                        const std::optional<std::string>& after, bool sync_now) {
  if (!open_) return;
  check_not_failed();
  FileFrame frame{extension, before, after};
  append(FrameType::file, file_payload(frame));
  info_.files.push_back(std::move(frame));
  durable_ = false;
  if (sync_now) sync();
}

bool History::file_noted(const std::string& extension, const std::string& after) const {
  if (!open_ || !durable_) return false;
  for (auto f = info_.files.rbegin(); f != info_.files.rend(); ++f)
    if (f->extension == extension) return f->after && *f->after == after;
  return false;
}

std::optional<std::string> History::noted_before(const std::string& extension) const {
  for (auto f = info_.files.rbegin(); f != info_.files.rend(); ++f)
    if (f->extension == extension) return f->before;
  return std::nullopt;
}

void History::check_not_failed() const {
  if (failure_) throw *failure_;
}

void History::commit() {
  if (!open_) return;
  check_not_failed();
  emit_new_run();
  FileStatus st;
  check(fs_.status_of(record_path_, st));
  if (declared_end_ && declared_bytes_.empty() && st.size == *declared_end_ && run_.empty()) {
    // The end frame went out with the step's one sync before its write: the commit frame
    // needs none (the next sync of the history, or the check of an open, makes it hold).
    append(FrameType::commit, number_payload(begin_.step));
    flush();
    declared_end_.reset();
    declared_record_ = 0;
    keep_committed_step(st.size);
    return;
  }
  if (info_.records.empty() && info_.files.empty() && st.size == begin_.old_length) {
    // A step that changed nothing leaves no trace.
    if (begin_offset_ >= end_) {
      out_.resize(static_cast<std::size_t>(begin_offset_ - end_));
    } else {
      out_.clear();
      check(fs_.truncate(fd_, begin_offset_));
      end_ = begin_offset_;
    }
    open_ = false;
    info_ = HistoryStepInfo{};
    saved_.clear();
    return;
  }
  append(FrameType::end, number_payload(st.size));
  append(FrameType::commit, number_payload(begin_.step));
  sync();
  keep_committed_step(st.size);
  saved_.shrink_to_fit();
}

void History::keep_committed_step(std::uint64_t new_length) {
  info_.ended = info_.committed = true;
  info_.new_length = new_length;
  note_cut_records(info_);
  info_.end_offset = end_;
  steps_.push_back(std::move(info_));
  info_ = HistoryStepInfo{};
  open_ = false;
  saved_.clear();
  replay();
  if (end_ > history_limit()) trim();
}

void History::take_back(bool forget) {
  if (!open_) return;
  emit_new_run();
  flush();
  open_ = false;
  failure_.reset();
  info_.end_offset = end_;
  roll_back(info_);
  if (forget) {
    check(fs_.truncate(fd_, begin_offset_));
    check(fs_.sync(fd_));
    end_ = begin_offset_;
    info_ = HistoryStepInfo{};
    saved_.clear();
    replay();
    return;
  }
  append(FrameType::abort, number_payload(begin_.step));
  sync();
  info_.aborted = true;
  steps_.push_back(std::move(info_));
  info_ = HistoryStepInfo{};
  saved_.clear();
  replay();
}

void History::leave() {
  if (!open_) return;
  try {
    emit_new_run();
    flush();
  } catch (const BasicError&) {
  }
  open_ = false;
  loaded_ = false;  // read again: the step is there unfinished
}

void History::trim() {
  const std::uint64_t keep_under = history_limit() / 4 * 3;
  // The oldest step to keep: the newest always stays.
  std::size_t first = steps_.size() - 1;
  while (first > 0 && end_ - steps_[first - 1].offset <= keep_under) --first;
  if (first == 0) return;
  const std::uint64_t from = steps_[first].offset;
  flush();
  {
    AtomicFile file(fs_, path_);
    file.write(history_header_bytes(header_));
    for (std::uint64_t at = from; at < end_; at += kFlushBytes) {
      const std::string bytes =
          read_log(at, static_cast<std::size_t>(std::min<std::uint64_t>(kFlushBytes, end_ - at)));
      file.write(bytes);
    }
    file.commit();
  }
  fs_.close(fd_);
  fd_ = -1;
  // The steps kept are the ones known, their frames moved forward by what was cut: they are
  // shifted rather than read and checked again (a second reading of what was just written).
  const std::uint64_t cut = from - kHistoryHeaderBytes;
  steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(first));
  for (HistoryStepInfo& info : steps_) {
    info.offset -= cut;
    info.end_offset -= cut;
    for (HistoryStepInfo::Records& r : info.records) r.payload_offset -= cut;
  }
  end_ -= cut;
  open_log(false);
  if (fd_ < 0) {
    // The history is gone meanwhile: read whatever is there when next asked.
    loaded_ = false;
    return;
  }
  replay();
}

}  // namespace recordia
