#include "core/line_input.h"

#include "core/typed_text.h"
#include "platform/conversions.h"
#include "platform/key_text.h"

namespace recordia {

std::optional<std::string> line_input(Ui ui, int column_limit) {
  Console& con = ui.console;
  const int row = con.cursor_row();
  const int start_column = con.cursor_column();
  int column = start_column;
  std::string text;
  con.show_cursor(true);
  TypingNotice notice(ui);
  // Takes back the last character: blanks the column left of the cursor and moves onto it.
  auto erase_last = [&] {
    --column;
    con.locate(row, column);
    con.write(" ");
    con.locate(row, column);
    if (!text.empty()) text.pop_back();
  };
  for (;;) {
    if (column == column_limit) {
      // The character that reached the limit is taken back at once.
      con.beep();
      erase_last();
      continue;
    }
    std::string key = con.wait_key();
    notice.take_away();
    if (key == std::string(1, kTab)) key = std::string(1, kEnter);
    if (key == "\"") key = "'";
    if (key == std::string(1, kEsc)) {
      con.show_cursor(false);
      return std::nullopt;
    }
    if (key == std::string(1, kBackspace) || is_extended(key, scan::kLeft)) {
      if (column > start_column) erase_last();
      continue;
    }
    if (std::optional<TypedText> typed = typed_text(key)) {
      // Its bytes as if typed one by one, as far as they fit.
      for (char byte : typed->bytes) {
        if (column >= column_limit) break;
        con.locate(row, column);
        con.write(std::string(1, byte));
        column = con.cursor_column();
        text += byte;
      }
      con.locate(row, column > 80 ? 80 : column);
      notice.show(*typed, row);
      continue;
    }
    // Other extended keys carry no text here.
    if (is_extended(key) || key[0] == '\0') continue;
    if (key == std::string(1, kEnter)) break;
    con.locate(row, column);
    con.write(key);
    column = con.cursor_column();
    text += key;
    con.locate(row, column > 80 ? 80 : column);
  }
  con.locate(row, column > 80 ? 80 : column);
  con.show_cursor(false);
  return text;
}

}  // namespace recordia
