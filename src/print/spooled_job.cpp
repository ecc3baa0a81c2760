#include "print/spooled_job.h"

#include "platform/jumps.h"

namespace recordia {

namespace {

constexpr std::size_t kHeldInMemory = 64 * 1024;

}  // namespace

void SpooledJob::write(std::string_view bytes) {
  if (tail_.size() + bytes.size() > kHeldInMemory) {
    if (!spool_) spool_ = std::make_unique<SpoolFile>(*fs_, spool_folder(), "job", SpoolName::removed);
    if (!spool_->write(tail_) || !spool_->write(bytes)) throw BasicError{spool_->error()};
    tail_.clear();
  } else {
    tail_.append(bytes);
  }
  size_ += bytes.size();
}

PrinterStream SpooledJob::stream() const {
  auto read_pieces = [this](const PieceTaker& take) {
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
  };
  return PrinterStream{read_pieces, label_starts_, plain_starts_, PrinterSettings{set_condensed_}};
}

}  // namespace recordia
