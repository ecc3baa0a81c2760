#include "print/form_feed_menu.h"

#include <string>

#include "core/colours.h"
#include "platform/key_text.h"
#include "printers/job_description.h"

namespace recordia {

namespace {

constexpr unsigned char kFullBlock = 0xDB;
constexpr unsigned char kLowerHalf = 0xDC;
constexpr unsigned char kUpperHalf = 0xDF;
constexpr int kItemColumn = 3;

// One item: its key, its row and text, and the paper advance it sends (1: a blank line).
struct FeedItem {
  char key;
  int row;
  std::string_view text;
  int lines;
};

// Each text must begin with its key, because the drawing highlights the first character as the key
// to press.
constexpr FeedItem kItems[] = {
    {'1', 7, "1) Form Feed 66 Lines", 66}, {'2', 8, "2) Form Feed 18 Lines", 18},
    {'3', 9, "3) Form Feed  9 Lines", 9},  {'4', 10, "4) Form Feed  8 Lines", 8},
    {'5', 11, "5) Form Feed  6 lines", 6}, {'6', 12, "6) Form Feed  1 line ", 1},
};

void draw_form_feed_menu(Ui ui) {
  draw_repeated(ui, 6, 2, Colours::Frame, kUpperHalf, 24);
  for (int row = 6; row <= 13; ++row) {
    ui.console.write_repeated(row, 1, kFullBlock, 1);
    ui.console.write_repeated(row, 26, kFullBlock, 1);
  }
  ui.console.write_repeated(13, 1, kLowerHalf, 24);
  ui.console.write_repeated(13, 1, kFullBlock, 1);
  draw_repeated(ui, 14, 1, Colours::Highlight, kUpperHalf, 24);
  set_normal_colours(ui);
  for (const FeedItem& item : kItems) ui.console.write_at(item.row, kItemColumn, item.text);
  set_highlight_colours(ui);
  for (const FeedItem& item : kItems)
    ui.console.write_at(item.row, kItemColumn, item.text.substr(0, 1));
  set_normal_colours(ui);
}

// Blanks the rows of the menu (and the corner it drew over the main menu's shadow).
void erase_form_feed_menu(Ui ui) {
  for (int row = 6; row <= 14; ++row) blank(ui, row, 1, 24);
  blank(ui, 6, 25, 1);
}

void feed(PrinterPort& printer, State& state, int lines) {
  Printout printout(printer, {state.current_file_name, PrintoutKind::FormFeed});
  if (lines == 1) {
    printer.print_text(" ");
    printer.new_line();
  } else {
    printer.advance_lines(lines);
  }
  printout.finish();
}

}  // namespace

void form_feed_menu(Ui ui, PrinterPort& printer, State& state) {
  draw_form_feed_menu(ui);
  for (;;) {
    const std::string key = ui.console.wait_key();
    if (key == std::string(1, kEsc)) {
      erase_form_feed_menu(ui);
      return;
    }
    const FeedItem* chosen = nullptr;
    for (const FeedItem& item : kItems)
      if (key.size() == 1 && key[0] == item.key) chosen = &item;
    if (chosen)
      feed(printer, state, chosen->lines);
    else
      ui.console.error_signal();
  }
}

}  // namespace recordia
