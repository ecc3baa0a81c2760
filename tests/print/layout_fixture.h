// A printer port over a memory sink and a state with a working record, for the layout tests.
#pragma once

#include <algorithm>
#include <string>

#include "core/state.h"
#include "platform/conversions.h"
#include "platform/jumps.h"
#include "platform/printer_port.h"

namespace recordia::testing {

constexpr const char* NL = "\r\n";

inline std::string lf(int n) { return std::string(static_cast<std::size_t>(n), '\n'); }
inline std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Field k of the test record: "FIELD k" filled to 50 characters.
inline std::string test_field(int k) { return fit_field("FIELD " + std::to_string(k), 50); }

// Paper advance of printed bytes: every line feed byte moves the paper one line.
inline int lines_of(const std::string& bytes) {
  return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
}

struct LayoutFixture {
  LayoutFixture() {
    for (int k = 1; k <= kFieldCount; ++k) state.working_field(k) = test_field(k);
    state.dashed_rule = std::string(79, '-');
  }
  // Everything printed so far; the port has already flushed after each printout.
  std::string take() {
    std::string out = sink.bytes();
    sink.clear();
    return out;
  }

  MemoryPrinterSink sink;
  PrinterPort port{sink};
  State state;
};

// A sink whose printer dies: after the first `accepted` writes (kept in bytes), every write
// fails with the given error number.
class FailingSink : public PrinterSink {
 public:
  explicit FailingSink(int number, int accepted = 0) : number_(number), accepted_(accepted) {}
  void write(std::string_view data) override {
    ++writes;
    if (writes > accepted_) throw BasicError{number_};
    bytes.append(data);
  }
  int writes = 0;
  std::string bytes;

 private:
  int number_;
  int accepted_;
};

}  // namespace recordia::testing
