#include "search/search_screen.h"

#include "core/block_box.h"
#include "core/colours.h"
#include "platform/conversions.h"

namespace recordia {

void draw_search_screen(App& app) {
  set_normal_colours(app);
  app.console.clear_screen();
  set_highlight_colours(app);
  app.console.write_at(1, 1,
                       "                             Total Records= " +
                           number_form(static_cast<double>(app.state.record_count())));
  set_normal_colours(app);
  draw_search_frame(app);
}

void draw_search_frame(Ui ui) { draw_block_box(ui, BlockBox{5, 15, 15, 65, 50}); }

}  // namespace recordia
