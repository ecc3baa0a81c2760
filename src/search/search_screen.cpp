#include "search/search_screen.h"

#include "core/block_box.h"
#include "core/colours.h"
#include "platform/conversions.h"

namespace recordia {

void draw_search_screen(Ui ui, const State& state) {
  set_normal_colours(ui);
  ui.console.clear_screen();
  set_highlight_colours(ui);
  ui.console.write_at(1, 1,
                      "                             Total Records= " +
                          number_form(static_cast<double>(state.record_count())));
  set_normal_colours(ui);
  draw_search_frame(ui);
}

void draw_search_frame(Ui ui) { draw_block_box(ui, BlockBox{5, 15, 15, 65, 50}); }

}  // namespace recordia
