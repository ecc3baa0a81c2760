#include "app/modes/progress_line.h"

#include <unistd.h>

namespace recordia {

namespace {

constexpr auto kFirstAfter = std::chrono::seconds(1);
constexpr auto kEvery = std::chrono::milliseconds(500);

}  // namespace

ProgressLine::ProgressLine(const char* verb)
    : ProgressLine(verb, stderr, ::isatty(STDERR_FILENO) == 1, Clock::now()) {}

ProgressLine::ProgressLine(const char* verb, std::FILE* out, bool enabled, Clock::time_point start)
    : verb_(verb), out_(out), enabled_(enabled), start_(start), last_(start) {}

ProgressLine::~ProgressLine() { finish(); }

void ProgressLine::update(long done, Clock::time_point now) {
  if (!enabled_) return;
  if (now - start_ < kFirstAfter || (shown_ && now - last_ < kEvery)) return;
  last_ = now;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  std::fprintf(out_, "\r%s %ld records, %.0f a second   ", verb_, done,
               static_cast<double>(done) / seconds);
  std::fflush(out_);
  shown_ = true;
}

void ProgressLine::finish() {
  if (!shown_) return;
  std::fprintf(out_, "\r%60s\r", "");
  std::fflush(out_);
  shown_ = false;
}

}  // namespace recordia
