// The progress of a long import or export on standard error, when that is a terminal: one
// line, rewritten in place, of the records done and the rate. Nothing when standard error is
// a file or a pipe, so logs and scripts see only the messages.
#pragma once

#include <chrono>
#include <cstdio>

namespace recordia {

class ProgressLine {
 public:
  using Clock = std::chrono::steady_clock;

  // verb: what is done to the records ("imported", "exported"). Shown on standard error
  // when it is a terminal.
  explicit ProgressLine(const char* verb);
  // Shown on out when enabled, the time counted from start.
  ProgressLine(const char* verb, std::FILE* out, bool enabled, Clock::time_point start);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // Shows done records, at most every half second and only after the first second.
  void update(long done) { update(done, Clock::now()); }
  void update(long done, Clock::time_point now);
  // Blanks the line, once; also done when the object goes.
  void finish();

 private:
  const char* verb_;
  std::FILE* out_;
  bool enabled_;
  bool shown_ = false;
  Clock::time_point start_, last_;
};

}  // namespace recordia
