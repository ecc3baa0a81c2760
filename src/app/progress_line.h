// The progress of a long import or export on standard error, when that is a terminal: one
// line, rewritten in place, of the records done and the rate. Nothing when standard error is
// a file or a pipe, so logs and scripts see only the messages.
#pragma once

#include <chrono>

namespace recordia {

class ProgressLine {
 public:
  // verb: what is done to the records ("imported", "exported").
  explicit ProgressLine(const char* verb);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // Shows done records, at most every half second and only after the first second.
  void update(long done);
  // Blanks the line, once; also done when the object goes.
  void finish();

 private:
  const char* verb_;
  bool shown_ = false;
  bool enabled_;
  std::chrono::steady_clock::time_point start_, last_;
};

}  // namespace recordia
