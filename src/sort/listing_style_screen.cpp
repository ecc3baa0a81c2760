#include "sort/listing_style_screen.h"

#include <string>

#include "core/colours.h"
#include "core/line_input.h"
#include "platform/conversions.h"
#include "platform/key_text.h"
#include "sort/sort_field_screen.h"

namespace recordia {

namespace {

constexpr int kAnswerColumn = 56;

bool is_escape(const std::string& key) { return key == std::string(1, kEsc); }

// The length test comes first, so an empty key or one of several bytes is refused before its first
// character is looked at.
bool is_column_digit(const std::string& key) {
  return key.size() == 1 && key[0] >= '1' && key[0] <= '6';
}

void draw_style_screen(Ui ui, const State& state) {
  Console& con = ui.console;
  const State& s = state;
  con.clear_screen();
  draw_sort_box(ui);
  set_highlight_colours(ui);
  con.write_at(1, 1, "TOTAL RECORDS= ");
  con.write_number(static_cast<double>(s.record_count()));
  con.write_at(1, 60, "SORT ARRAY= ");
  con.write_number(static_cast<double>(s.sort_array_size));
  const ScreenText items[] = {
      {10, 20, Colours::Normal, "1) Print block listing of entire record"},
      {11, 20, Colours::Normal, "2) Print row-col listing of any two fields"},
      {10, 20, Colours::Highlight, "1"},
      {11, 20, Colours::Highlight, "2"},
  };
  draw_texts(ui, items);
  set_normal_colours(ui);
}

// The two column keys; Esc at the right column starts again at the left one. False after Esc
// at the left column.
bool choose_columns(Ui ui, RowColListing& listing) {
  Console& con = ui.console;
  con.write_repeated(12, 20, 0xC4, 38);
  con.write_at(13, 20, "Press (1-6) for left  column field: ");
  for (;;) {
    std::string key = con.wait_key();
    if (is_escape(key)) return false;
    if (!is_column_digit(key)) {
      con.beep();
      con.write_at(13, kAnswerColumn, " ");
      continue;
    }
    con.write_at(13, kAnswerColumn, key);
    listing.left_field = key[0] - '0';

    con.write_at(14, 20, "Press (1-6) for right column field: ");
    for (;;) {
      key = con.wait_key();
      if (is_escape(key) || is_column_digit(key)) break;
      con.beep();
    }
    if (is_escape(key)) {
      con.write_at(14, kAnswerColumn, " ");
      con.write_at(13, kAnswerColumn, " ");
      continue;
    }
    con.write_at(14, kAnswerColumn, key);
    listing.right_field = key[0] - '0';
    return true;
  }
}

}  // namespace

std::optional<ListingStyle> choose_listing_style(Ui ui, const State& state) {
  Console& con = ui.console;
  draw_style_screen(ui, state);
  for (;;) {
    const std::string key = con.wait_key();
    if (is_escape(key)) return std::nullopt;
    if (key == "1") return ListingStyle{};
    if (key == "2") break;
    con.beep();
  }
  RowColListing listing;
  if (!choose_columns(ui, listing)) return std::nullopt;
  set_highlight_colours(ui);
  con.write_at(25, 1, "Enter Title: ");
  set_normal_colours(ui);
  const std::optional<std::string> title = line_input(ui);
  if (!title) return std::nullopt;
  listing.title = *title;
  blank(ui, 25, 1, 79);
  return ListingStyle{listing};
}

}  // namespace recordia
