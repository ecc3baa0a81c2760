#include "sort/sort_print_label_per_setup.h"

#include "platform/conversions.h"
#include "print/label_per_setup.h"

namespace recordia {

void print_sort_special_label(PrinterPort& printer, const State& state) {
  PrinterPort& p = printer;
  const State& s = state;
  const double lines = numeric_value(s.lines_to_print);
  p.mark_label_start();
  p.print_field(s.working_field(1));
  p.new_line();
  for (int j = 2; j <= kFieldCount; ++j) {
    if (lines > j - 1) {
      p.print_field(s.working_field(j));
      p.new_line();
    }
  }
  print_label_skip(p, s);
  p.flush();
}

}  // namespace recordia
