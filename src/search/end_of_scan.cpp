// The end of a scan, after its last record.
#include "search/end_of_scan.h"

#include "core/colours.h"
#include "platform/conversions.h"
#include "search/scan_cursor.h"

namespace recordia {

Next end_of_scan(Ui ui, DataFile& data_file, const State& state, ScanKind kind) {
  Console& con = ui.console;
  data_file.records.close();
  con.error_signal();
  set_normal_colours(ui);
  con.clear_screen();
  con.write_at(12, 24, "Record not found...Press any key");
  if (kind == ScanKind::InString && state.field_1_total != 0) {
    set_reverse_colours(ui);
    con.write_at(23, 35, number_form(static_cast<double>(state.field_1_total)));
  }
  // A replacement without asking shows no record: what it changed is said on row 14, which
  // the screen leaves blank otherwise.
  const State& s = state;
  if (kind == ScanKind::InString && s.replace_mode_flag && !s.replace_verify_flag) {
    const long n = s.records_changed_by_replace;
    set_normal_colours(ui);
    con.write_at(14, 24,
                 (n == 0 ? std::string("No record")
                         : std::to_string(n) + (n == 1 ? " record" : " records")) +
                     " changed by the replacement");
  }
  con.wait_key();
  set_normal_colours(ui);
  return Next::main_menu;
}

}  // namespace recordia
