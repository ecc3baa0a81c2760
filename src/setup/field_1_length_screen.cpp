#include "setup/field_1_length_screen.h"

#include <string>

#include "data/setup_file.h"
#include "platform/key_text.h"

namespace recordia {

void field_1_length_screen(Ui ui, DataFile& data_file, State& state) {
  Console& con = ui.console;
  State& s = state;
  con.clear_screen();
  con.write("1) Set field #1 limit to 36 characters (For invoice descriptions)");
  con.new_line();
  con.write("2) Set field #1 limit to 50 characters (Normal)");
  con.new_line();
  for (;;) {
    const std::string key = con.wait_key();
    if (key == std::string(1, kEsc)) return;
    if (key == "1") {
      s.field_1_limit_flag = 1;
      s.auto_record_number_flag = 0;
      save_settings(data_file, "field 1 length");
      return;
    }
    if (key == "2") {
      s.field_1_limit_flag = 0;
      save_settings(data_file, "field 1 length");
      return;
    }
    con.error_signal();
  }
}

}  // namespace recordia
