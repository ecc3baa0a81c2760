// The Search / Get Record pop-up over the main menu.
#include "search/search_menu.h"

#include "search/search_engine.h"
#include "search/search_menus.h"
#include "search/search_screen.h"
#include "shell/core/colours.h"
#include "shell/console/conversions.h"
#include "shell/console/jumps.h"
#include "shell/console/key_text.h"
#include "search/search_help.h"
#include "sort/sort_commands.h"

namespace recordia {

namespace {

constexpr ScreenText kItems[] = {
    {7, 56, Colours::Normal, "1) In-string search"},
    {8, 56, Colours::Normal, "2) Left-string search"},
    {9, 56, Colours::Normal, "3) Get exact record #"},
    {10, 56, Colours::Normal, "4) Sort-print std.labels"},
    {11, 56, Colours::Normal, "5) Sort-print spec.label"},
    {12, 56, Colours::Normal, "6) Sort-print listing"},
    {13, 56, Colours::Normal, "7) Print listing by rec."},
    {14, 56, Colours::Normal, "8) Sort-print small RA's"},
    {15, 56, Colours::Normal, "9) Sort-print large RA's"},
    {16, 56, Colours::Normal, "A) Sort-pt.lrg.blnk RA's"},
};

void draw_pop_up(App& app) {
  draw_repeated(app, 6, 55, Colours::Frame, 223, 25);
  for (int row = 6; row <= 17; ++row) draw_repeated(app, row, 80, Colours::Frame, 219, 1);
  draw_repeated(app, 17, 55, Colours::Frame, 220, 25);
  draw_repeated(app, 16, 54, Colours::Frame, 219, 1);
  draw_repeated(app, 17, 54, Colours::Frame, 219, 1);
  draw_repeated(app, 16, 53, Colours::Highlight, 219, 1);
  draw_repeated(app, 17, 53, Colours::Highlight, 219, 1);
  draw_repeated(app, 18, 53, Colours::Highlight, 223, 27);
  draw_texts(app, kItems);
  for (const ScreenText& item : kItems) {
    const ScreenText key_char[] = {{item.row, item.column, Colours::Highlight, item.text.substr(0, 1)}};
    draw_texts(app, key_char);
  }
  set_normal_colours(app);
}

void erase_pop_up(App& app) {
  set_normal_colours(app);
  for (int row = 6; row <= 18; ++row) blank(app, row, 55, 26);
  for (int row = 16; row <= 18; ++row) blank(app, row, 53, 2);
}

[[noreturn]] void sort_print(App& app, int mode, int ra_label_type) {
  app.state.sort_print_mode = mode;
  if (ra_label_type != 0) app.state.ra_label_type = ra_label_type;
  sort_print_run(app);
  throw ToMainMenu{};
}

}  // namespace

void open_search_menu(App& app) {
  State& s = app.state;
  draw_pop_up(app);
  for (;;) {
    const std::string key = app.console.wait_key();
    if (key == std::string(1, kEsc)) {
      erase_pop_up(app);
      return;
    }
    if (key == extended_key(scan::kF1)) {
      search_help(app);
      throw ToMainMenu{};
    }
    const std::string upper = upper_case(key);
    switch (upper.size() == 1 ? upper[0] : '\0') {
      case '1':
        s.left_string_search_flag = 0;
        draw_search_screen(app);
        all_fields_menu(app);
      case '2':
        s.left_string_search_flag = 1;
        draw_search_screen(app);
        left_to_right_menu(app);
      case '3':
        s.left_string_search_flag = 0;
        s.exact_record_mode_flag = 1;
        draw_search_screen(app);
        all_fields_menu(app);
      case '4': sort_print(app, 1, 0);
      case '5': sort_print(app, 0, 0);
      case '6': sort_print(app, 2, 0);
      case '7':
        listing_by_record_number(app);
        throw ToMainMenu{};
      case '8': sort_print(app, 3, 1);
      case '9': sort_print(app, 4, 2);
      case 'A': sort_print(app, 5, 3);
      default: app.console.error_signal();
    }
  }
}

void start_date_flag_search(App& app) { run_date_flag_search(app); }

}  // namespace recordia
