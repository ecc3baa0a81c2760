// The field menu of the left-string search and its search name prompt.
#include "search/field_menu.h"

#include "core/colours.h"
#include "core/line_input.h"
#include "platform/conversions.h"
#include "platform/key_text.h"
#include "search/search_engine.h"
#include "search/search_screen.h"

namespace recordia {

namespace {

// Order matters: draw_box highlights the first character of the first seven entries, and the Esc
// line must stay last because its key is highlighted separately.
constexpr ScreenText kItems[] = {
    {12, 4, Colours::Normal, "1) Search Field #1"}, {13, 4, Colours::Normal, "2) Search Field #2"},
    {14, 4, Colours::Normal, "3) Search Field #3"}, {15, 4, Colours::Normal, "4) Search Field #4"},
    {16, 4, Colours::Normal, "5) Search Field #5"}, {17, 4, Colours::Normal, "6) Search Field #6"},
    {18, 4, Colours::Normal, "A) All Fields"},      {19, 10, Colours::Normal, "[ESC]"},
};

void draw_box(Ui ui) {
  draw_repeated(ui, 11, 2, Colours::Frame, 219, 22);
  for (int row = 12; row <= 19; ++row) {
    draw_repeated(ui, row, 2, Colours::Frame, 219, 1);
    draw_repeated(ui, row, 23, Colours::Frame, 219, 1);
  }
  draw_repeated(ui, 20, 2, Colours::Frame, 219, 22);
  for (int row = 13; row <= 20; ++row) draw_repeated(ui, row, 1, Colours::Highlight, 219, 1);
  draw_repeated(ui, 21, 1, Colours::Highlight, 223, 21);
  set_normal_colours(ui);
  for (int row = 12; row <= 19; ++row) blank(ui, row, 3, 20);
  draw_texts(ui, kItems);
  set_highlight_colours(ui);
  for (int i = 0; i < 7; ++i) ui.console.write_at(kItems[i].row, 4, kItems[i].text.substr(0, 1));
  ui.console.write_at(19, 11, "ESC");
  set_normal_colours(ui);
}

}  // namespace

Next field_menu(App& app, FoundRecordAction action) {
  State& s = app.state;
  draw_box(app);
  for (;;) {
    const std::string key = upper_case(app.console.wait_key());
    if (key == std::string(1, kEsc)) {
      set_normal_colours(app);
      for (int row = 11; row <= 21; ++row) blank(app, row, 1, 23);
      draw_search_frame(app);
      return Next::stay;
    }
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '6') {
      const int field = key[0] - '0';
      set_reverse_colours(app);
      app.console.write_at(11 + field, 4, "   Search Field #" + key);
      s.left_string_field = field;
      break;
    }
    if (key == "A") {
      set_reverse_colours(app);
      app.console.write_at(18, 4, "   All Fields");
      s.left_string_field = 0;
      break;
    }
    app.console.error_signal();
  }
  set_normal_colours(app);
  app.console.write_at(23, 1, "Enter search name: ");
  const std::optional<std::string> name = line_input(app);
  if (!name) return Next::main_menu;
  s.search_name = upper_case(*name);
  return start_left_string_search(app, action);
}

}  // namespace recordia
