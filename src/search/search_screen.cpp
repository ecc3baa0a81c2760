#include "search/search_screen.h"

#include "shell/colours.h"
#include "shell/console/conversions.h"

namespace recordia {

void draw_search_screen(App& app) {
  set_normal_colours(app);
  app.console.clear_screen();
  set_highlight_colours(app);
  app.console.write_at(1, 1, "                             Total Records= " +
                                 number_form(static_cast<double>(app.state.record_count())));
  set_normal_colours(app);
  draw_search_frame(app);
}

void draw_search_frame(App& app) {
  draw_repeated(app, 5, 16, Colours::Frame, 223, 49);
  for (int row = 5; row <= 15; ++row) {
    draw_repeated(app, row, 15, Colours::Frame, 219, 1);
    draw_repeated(app, row, 65, Colours::Frame, 219, 1);
  }
  draw_repeated(app, 15, 16, Colours::Frame, 220, 49);
  for (int row = 6; row <= 15; ++row) draw_repeated(app, row, 14, Colours::Highlight, 219, 1);
  draw_repeated(app, 16, 14, Colours::Highlight, 223, 50);
  set_normal_colours(app);
}

}  // namespace recordia
