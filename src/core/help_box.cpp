// The help box drawn over rows 17 to 25.
#include "core/help_box.h"

#include "core/colours.h"

namespace recordia {

namespace {

constexpr int kBoxTop = 17;
constexpr int kBoxBottom = 25;
constexpr int kTextColumn = 3;

}  // namespace

void blank_help_area(Ui ui) {
  set_normal_colours(ui);
  for (int row = kBoxTop; row <= kBoxBottom; ++row) blank(ui, row, 1, 80);
}

std::string show_help_box(Ui ui, const HelpLines& lines, std::span<const ScreenText> key_words) {
  Console& con = ui.console;
  blank_help_area(ui);
  set_frame_colours(ui);
  con.write_at(kBoxTop, 1, "\xDA" + std::string(77, '\xC4') + "\xBF");
  for (int row = kBoxTop + 1; row < kBoxBottom; ++row) {
    con.write_at(row, 1, "\xB3");
    con.write_at(row, 79, "\xB3");
  }
  con.write_at(kBoxBottom, 1, "\xC0" + std::string(77, '\xC4') + "\xD9");
  set_highlight_colours(ui);
  con.write_at(kBoxTop, 38, " HELP ");
  set_normal_colours(ui);
  for (int row = kBoxTop + 1; row < kBoxBottom; ++row) blank(ui, row, 2, 76);
  for (int i = 0; i < 7; ++i) con.write_at(kBoxTop + 1 + i, kTextColumn, lines[i]);
  draw_texts(ui, key_words);
  set_normal_colours(ui);
  return con.wait_key();
}

}  // namespace recordia
