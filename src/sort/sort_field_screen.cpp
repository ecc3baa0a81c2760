#include "sort/sort_field_screen.h"

#include <string>

#include "core/block_box.h"
#include "core/colours.h"
#include "platform/conversions.h"
#include "platform/key_text.h"

namespace recordia {

void draw_sort_box(Ui ui) { draw_block_box(ui, BlockBox{9, 16, 18, 63, 46}); }

int choose_sort_field(Ui ui, const State& state) {
  Console& con = ui.console;
  const State& s = state;
  con.clear_screen();
  set_highlight_colours(ui);
  con.write_at(1, 1, "Total Records= ");
  con.write_number(static_cast<double>(s.record_count()));
  set_normal_colours(ui);
  draw_sort_box(ui);

  const std::string count = number_digits(s.sort_character_count);
  for (int k = 1; k <= kFieldCount; ++k) {
    const std::string digit(1, static_cast<char>('0' + k));
    con.write_at(9 + k, 20, digit + ") Sort by left " + count + " characters at field # " + digit);
  }
  con.write_at(18, 20, "          Press [1] to [6]");
  set_highlight_colours(ui);
  for (int k = 1; k <= kFieldCount; ++k)
    con.write_at(9 + k, 20, std::string(1, static_cast<char>('0' + k)));
  con.write_at(18, 37, "1");
  con.write_at(18, 44, "6");
  set_normal_colours(ui);

  for (;;) {
    const std::string key = con.wait_key();
    if (key == std::string(1, kEsc)) return 0;
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '6') return key[0] - '0';
    con.error_signal();
  }
}

}  // namespace recordia
