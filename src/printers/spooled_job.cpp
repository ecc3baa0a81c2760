#include "printers/spooled_job.h"

#include <limits>

#include "platform/jumps.h"

namespace recordia {

namespace {

constexpr std::size_t kBytesHeld = 64 * 1024;
constexpr std::size_t kMarksHeld = 8192;
constexpr std::uint64_t kNoMark = std::numeric_limits<std::uint64_t>::max();

// The marks of a job in order: those of its spool, read in windows, then those in memory.
class MarkCursor {
 public:
  MarkCursor(const SpoolFile* spool, const std::vector<std::uint64_t>& tail)
      : spool_(spool), tail_(tail) {}

  // The next mark, kNoMark when there is none; 0 or a printer error number in *error.
  std::uint64_t next(int* error) {
    if (at_ == window_.size() && !refill(error)) return kNoMark;
    return window_[at_];
  }
  void advance() { ++at_; }

 private:
  bool refill(int* error) {
    at_ = 0;
    window_.clear();
    const std::uint64_t spooled = spool_ ? spool_->size() / 8 : 0;
    if (read_ < spooled) {
      const std::uint64_t n = std::min<std::uint64_t>(kMarksHeld, spooled - read_);
      window_.resize(n);
      if (const int rc =
              spool_->read_at(read_ * 8, reinterpret_cast<char*>(window_.data()), n * 8)) {
        *error = rc;
        window_.clear();
        return false;
      }
      read_ += n;
      return true;
    }
    if (tail_done_) return false;
    tail_done_ = true;
    window_ = tail_;
    return !window_.empty();
  }

  const SpoolFile* spool_;
  const std::vector<std::uint64_t>& tail_;
  std::vector<std::uint64_t> window_;
  std::size_t at_ = 0;
  std::uint64_t read_ = 0;  // marks of the spool read so far
  bool tail_done_ = false;
};

}  // namespace

void SpooledJob::write(std::string_view bytes) {
  if (tail_.size() + bytes.size() > kBytesHeld) {
    if (!spool_)
      spool_ = std::make_unique<SpoolFile>(*fs_, spool_folder(), "job", SpoolName::removed);
    if (!spool_->write(tail_) || !spool_->write(bytes)) throw BasicError{spool_->error()};
    tail_.clear();
  } else {
    tail_.append(bytes);
  }
  size_ += bytes.size();
}

void SpooledJob::add_mark(bool label) {
  if (mark_tail_.size() == kMarksHeld) {
    if (!mark_spool_)
      mark_spool_ = std::make_unique<SpoolFile>(*fs_, spool_folder(), "job", SpoolName::removed);
    if (!mark_spool_->write(std::string_view(reinterpret_cast<const char*>(mark_tail_.data()),
                                             mark_tail_.size() * 8)))
      throw BasicError{mark_spool_->error()};
    mark_tail_.clear();
  }
  mark_tail_.push_back(size_ * 2 + (label ? 1 : 0));
}

void SpooledJob::mark_label() {
  add_mark(true);
  ++labels_;
}

void SpooledJob::mark_plain() {
  add_mark(false);
  ++plains_;
}

int SpooledJob::read_bytes(const std::function<bool(std::string_view)>& take) const {
  bool going = true;
  if (spool_) {
    if (const int error = spool_->read_pieces([&](std::string_view piece) {
          going = take(piece);
          return going;
        }))
      return error;
  }
  if (going && !tail_.empty()) take(tail_);
  return 0;
}

PrinterStream SpooledJob::stream() const {
  auto read = [this](PrinterStreamReader& reader) {
    MarkCursor marks(mark_spool_.get(), mark_tail_);
    int error = 0;
    std::uint64_t at = 0;  // the stream offset of the next byte
    // Feeds a piece of the bytes, each mark before the byte it marks.
    auto feed = [&](std::string_view piece) {
      for (std::uint64_t mark = marks.next(&error); mark != kNoMark && mark / 2 < at + piece.size();
           mark = marks.next(&error)) {
        const auto before = static_cast<std::size_t>(mark / 2 > at ? mark / 2 - at : 0);
        reader.feed(piece.substr(0, before));
        piece.remove_prefix(before);
        at += before;
        if (mark % 2 == 1)
          reader.mark_label();
        else
          reader.mark_plain();
        marks.advance();
      }
      reader.feed(piece);
      at += piece.size();
      return error == 0;
    };
    if (const int rc = read_bytes(feed)) return rc;
    // The marks at the end of the job.
    for (std::uint64_t mark = marks.next(&error); mark != kNoMark; mark = marks.next(&error)) {
      if (mark % 2 == 1)
        reader.mark_label();
      else
        reader.mark_plain();
      marks.advance();
    }
    return error;
  };
  return PrinterStream{read, PrinterSettings{set_condensed_}};
}

}  // namespace recordia
