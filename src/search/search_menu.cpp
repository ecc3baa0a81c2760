// The Search / Get Record pop-up over the main menu.
#include "search/search_menu.h"

#include "core/colours.h"
#include "core/menu.h"
#include "platform/conversions.h"
#include "platform/key_text.h"
#include "search/all_fields_menu.h"
#include "search/left_to_right_menu.h"
#include "search/search_engine.h"
#include "search/search_help.h"
#include "search/search_screen.h"
#include "sort/listing_by_record.h"
#include "sort/sort_print_run.h"

namespace recordia {

namespace {

Next sort_print(App& app, SortPrintMode mode, int ra_label_type) {
  if (ra_label_type != 0) app.state.ra_label_type = ra_label_type;
  return sort_print_run(app, mode);
}

Next in_string_search(App& app) {
  draw_search_screen(app, app.state);
  return all_fields_menu(app, AllFieldsMenuUse::choose_action);
}

Next left_string_search(App& app) {
  draw_search_screen(app, app.state);
  return left_to_right_menu(app);
}

Next exact_record_search(App& app) {
  draw_search_screen(app, app.state);
  return all_fields_menu(app, AllFieldsMenuUse::exact_record);
}

// The longest captions have 24 characters and so fill columns 56 to 79, right up to the side bar
// in column 80. A longer caption would run into the bar.
constexpr int kItemColumn = 56;

// The items of the pop-up, drawn at column 56 and chosen by their first character.
constexpr MenuItem kItems[] = {
    {7, '1', '\0', "1) In-string search", in_string_search},
    {8, '2', '\0', "2) Left-string search", left_string_search},
    {9, '3', '\0', "3) Get exact record #", exact_record_search},
    {10, '4', '\0', "4) Sort-print std.labels",
     [](App& a) { return sort_print(a, SortPrintMode::standard_labels, 0); }},
    {11, '5', '\0', "5) Sort-print spec.label",
     [](App& a) { return sort_print(a, SortPrintMode::special_labels, 0); }},
    {12, '6', '\0', "6) Sort-print listing",
     [](App& a) { return sort_print(a, SortPrintMode::listing, 0); }},
    {13, '7', '\0', "7) Print listing by rec.", listing_by_record_number},
    {14, '8', '\0', "8) Sort-print small RA's",
     [](App& a) { return sort_print(a, SortPrintMode::return_address_labels, 1); }},
    {15, '9', '\0', "9) Sort-print large RA's",
     [](App& a) { return sort_print(a, SortPrintMode::return_address_labels, 2); }},
    {16, 'A', '\0', "A) Sort-pt.lrg.blnk RA's",
     [](App& a) { return sort_print(a, SortPrintMode::return_address_labels, 3); }},
};

void draw_pop_up(Ui ui) {
  draw_repeated(ui, 6, 55, Colours::Frame, 223, 25);
  for (int row = 6; row <= 17; ++row) draw_repeated(ui, row, 80, Colours::Frame, 219, 1);
  draw_repeated(ui, 17, 55, Colours::Frame, 220, 25);
  draw_repeated(ui, 16, 54, Colours::Frame, 219, 1);
  draw_repeated(ui, 17, 54, Colours::Frame, 219, 1);
  draw_repeated(ui, 16, 53, Colours::Highlight, 219, 1);
  draw_repeated(ui, 17, 53, Colours::Highlight, 219, 1);
  draw_repeated(ui, 18, 53, Colours::Highlight, 223, 27);
  set_normal_colours(ui);
  for (const MenuItem& item : kItems) ui.console.write_at(item.row, kItemColumn, item.text);
  set_highlight_colours(ui);
  for (const MenuItem& item : kItems)
    ui.console.write_at(item.row, kItemColumn, item.text.substr(0, 1));
  set_normal_colours(ui);
}

void erase_pop_up(Ui ui) {
  set_normal_colours(ui);
  for (int row = 6; row <= 18; ++row) blank(ui, row, 55, 26);
  for (int row = 16; row <= 18; ++row) blank(ui, row, 53, 2);
}

}  // namespace

Next open_search_menu(App& app) {
  draw_pop_up(app);
  for (;;) {
    const std::string key = app.console.wait_key();
    if (key == std::string(1, kEsc)) {
      erase_pop_up(app);
      return Next::stay;
    }
    if (key == extended_key(scan::kF1)) return search_help(app);
    if (const MenuItem* item = find_menu_item(kItems, key)) {
      // A command that returns Next::stay leads back to the key wait without the pop-up being
      // drawn again. Any other value ends the pop-up and goes to the caller unchanged.
      if (const Next next = item->command(app); next != Next::stay) return next;
      continue;
    }
    app.console.error_signal();
  }
}

}  // namespace recordia
