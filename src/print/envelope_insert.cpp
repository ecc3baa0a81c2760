#include "print/envelope_insert.h"

namespace recordia {

namespace {
constexpr int kAddressColumn = 10;
constexpr int kAddressLines = 5;
constexpr int kTopAdvance = 16;        // from the cut line to the address
constexpr int kSecondInsertFeed = 15;  // completes the page after the second insert
constexpr int kHalfPageFeed = 40;      // completes the page after the first insert
}  // namespace

void print_insert(PrinterPort& port, State& state) {
  port.mark_plain_start();  // an insert is no label: never in the cells of a label sheet
  if (state.inserts_on_page == 0) {
    port.print_text(state.dashed_rule);
    port.new_line();
  }
  port.advance_lines(kTopAdvance);
  for (int k = 1; k <= kAddressLines; ++k) {
    port.print_tab(kAddressColumn);
    port.print_field(state.working_field(k));
    port.new_line();
  }
  for (int i = 0; i < 3; ++i) {
    port.print_text(" ");
    port.new_line();
  }
  port.print_text(state.dashed_rule);
  port.new_line();
  // The insert counts on the page only once the printer has taken it: an insert that a dead
  // printer refused leaves the counter as it was, so the main-menu entry feeds no half page
  // for it (and reports the fault once).
  port.flush();
  ++state.inserts_on_page;
  if (state.inserts_on_page >= 2) {
    state.inserts_on_page = 0;
    port.advance_lines(kSecondInsertFeed);
    port.flush();
  }
}

void complete_insert_page(PrinterPort& port, State& state) {
  const bool half_used = state.inserts_on_page == 1;
  state.inserts_on_page = 0;
  if (!half_used) return;
  port.advance_lines(kHalfPageFeed);
  port.flush();
}

}  // namespace recordia
