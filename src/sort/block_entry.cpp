#include "sort/block_entry.h"

#include <string>

namespace recordia {

namespace {
constexpr int kNumberColumn = 5;
constexpr int kFieldColumn = 14;
}  // namespace

void print_block_entry(PrinterPort& printer, const State& state, double record_number) {
  PrinterPort& p = printer;
  const State& s = state;
  p.print_tab(kNumberColumn);
  p.print_number(record_number);
  for (int k = 1; k <= kFieldCount; ++k) {
    p.print_tab(kFieldColumn);
    p.print_field(s.working_field(k));
    p.new_line();
  }
  p.print_tab(kFieldColumn);
  p.print_text(std::string(50, '-'));
  p.new_line();
  p.flush();
}

}  // namespace recordia
