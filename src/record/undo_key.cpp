#include "record/undo_key.h"

#include "core/colours.h"
#include "data/history_undo.h"
#include "platform/jumps.h"

namespace recordia {

Next undo_last_step(Ui ui, DataFile& data_file) {
  data_file.close_all_files();
  std::string text;
  try {
    const std::vector<std::string> lines = undo_steps(data_file, 1);
    text = lines.empty() ? std::string("nothing to undo") : lines.front();
  } catch (const HistoryRefused& refused) {
    text = refused.message;
    ui.console.error_signal();
  }
  // Settings, field names and the count as the undo left them.
  data_file.load(OpenMode::read_write);
  if (!text.empty())
    text[0] = static_cast<char>(text[0] - ('a' <= text[0] && text[0] <= 'z' ? 32 : 0));
  text = " " + text + ". Press any key";
  if (text.size() > 79) text = text.substr(0, 76) + "...";
  Console& con = ui.console;
  set_normal_colours(ui);
  con.write_repeated(25, 1, ' ', 79);
  con.write_at(25, 1, text);
  con.wait_key();
  return Next::main_menu;
}

}  // namespace recordia
