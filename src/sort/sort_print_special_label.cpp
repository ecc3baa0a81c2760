#include "sort/sort_print_special_label.h"

#include <algorithm>

#include "shell/console/conversions.h"

namespace recordia {

namespace {
constexpr long kMaxFeeds = 32767;
}  // namespace

void print_sort_special_label(App& app) {
  PrinterPort& p = app.printer;
  const State& s = app.state;
  const double lines = numeric_value(s.lines_to_print);
  const double skip = numeric_value(s.lines_to_skip);
  p.print_text(s.working_field(1));
  p.new_line();
  for (int j = 2; j <= kFieldCount; ++j) {
    if (lines > j - 1) {
      p.print_text(s.working_field(j));
      p.new_line();
    }
  }
  if (skip == 1) {
    p.print_text(" ");
    p.new_line();
  } else if (skip > 1) {
    // A damaged setup cannot ask for more than a string of line feeds can hold.
    const long feeds = std::clamp(whole_number(s.special_label_length - lines), 0L, kMaxFeeds);
    p.line_feeds(static_cast<int>(feeds));
    p.new_line();
  }
  p.flush();
}

}  // namespace recordia
