#include "app/data_file_prompt.h"

#include "core/colours.h"
#include "core/line_input.h"
#include "data/data_file_lock.h"
#include "exchange/record_import.h"
#include "platform/conversions.h"
#include "platform/file_services.h"
#include "platform/jumps.h"

namespace recordia {

namespace {

// The second prompt, after the list of the files without an extension: the answer in upper
// case, or none after Esc.
std::optional<std::string> ask_after_file_list(App& app) {
  State& s = app.state;
  Console& con = app.console;
  set_frame_colours(app);
  con.clear_screen();
  con.write(s.single_rule);
  con.new_line();
  set_normal_colours(app);
  // A folder without data files shows an empty list and goes on to this prompt, where Enter
  // opens NONAME.
  std::vector<std::string> names = list_files_without_extension(app.fs, "*. ");
  // Names in columns of 16, as many to a row as fit, then the free space.
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0 && i % 5 == 0) con.new_line();
    con.write(fit_field(names[i], 16));
  }
  con.new_line();
  con.write(std::to_string(free_disk_bytes(app.fs)) + " Bytes free");
  con.new_line();
  set_frame_colours(app);
  con.write(s.single_rule);
  con.new_line();
  set_highlight_colours(app);
  con.write("Enter Filename (8 characters or less. No extension): ");
  set_normal_colours(app);
  const std::optional<std::string> name = line_input(app);
  if (!name) return std::nullopt;
  return upper_case(*name);
}

// The message for a data file another program holds, until a key.
void report_data_file_in_use(Ui ui, const std::string& name) {
  Console& con = ui.console;
  static constexpr std::string_view kBefore = "Data file ";
  static constexpr std::string_view kAfter = " is in use by another program. Press any key";
  // A name too long for the row keeps its end, where the file's own name is.
  constexpr std::size_t kRoom = 79 - kBefore.size() - kAfter.size();
  const std::string shown =
      name.size() <= kRoom ? name : "..." + name.substr(name.size() - (kRoom - 3));
  con.error_signal();
  con.write_repeated(25, 1, ' ', 79);
  con.write_at(25, 1, std::string(kBefore) + shown + std::string(kAfter));
  con.wait_key();
}

}  // namespace

bool open_data_file(App& app, const std::string& name) {
  State& s = app.state;
  // The files of the data file that this opening makes: taken back if it cannot be loaded.
  const std::vector<std::string> absent = absent_files(app.fs, name);
  if (!app.data_file.lock || !app.data_file.lock->holds(name)) {
    std::optional<DataFileLock> lock;
    try {
      lock = lock_data_file(app.fs, name);
    } catch (const BasicError&) {
      // The name replaced the previous one, but no data file is loaded: no record count.
      s.current_file_name = name;
      s.next_record_number = 0;
      app.data_file.lock.reset();
      throw;
    }
    if (!lock) {
      report_data_file_in_use(app, name);
      return false;
    }
    app.data_file.lock = std::move(lock);  // the previous data file's lock goes here
  }
  s.current_file_name = name;
  // The previous data file's count is not this one's: until the count is loaded, none.
  s.next_record_number = 0;
  try {
    load_data_file(app, app.data_file);
  } catch (const BasicError&) {
    // A data file that could not be made leaves nothing behind: the files this opening
    // created go (the record file only while it is empty), and with a new record file the
    // lock on it. The count stays unknown.
    s.next_record_number = 0;
    if (!absent.empty()) {
      app.data_file.close_all_files();
      remove_new_data_file(app.fs, name, absent);
      if (absent.front() == name) app.data_file.lock.reset();
    }
    throw;
  }
  return true;
}

void load_data_file(Ui ui, DataFile& data_file) {
  data_file.load(OpenMode::read_write, [&ui] {
    ui.console.clear_screen();
    ui.console.write_at(12, 26, "Loading and Counting Records...");
    ui.console.present();
  });
}

void ask_for_data_file(App& app) {
  State& s = app.state;
  Console& con = app.console;
  con.clear_screen();
  con.write_at(25, 1,
               "FILENAME MUST BE 8 CHARACTERS OR LESS. *** DO NOT *** USE A FILENAME EXTENSION");
  con.write_at(1, 1, "Enter \\Path\\Filename or [ENTER] only to see files: ");
  const std::optional<std::string> typed = line_input(app);
  if (!typed) return;
  std::string name = upper_case(*typed);
  if (name.empty()) {
    const std::string previous = s.current_file_name;
    s.current_file_name.clear();
    std::optional<std::string> listed;
    try {
      listed = ask_after_file_list(app);
    } catch (const BasicError&) {
      app.data_file.lock.reset();
      throw;
    }
    if (!listed) {
      // Esc at the second prompt: no data file is current any more.
      app.data_file.lock.reset();
      return;
    }
    name = *listed;
    // The previous data file stays current until the new one is opened.
    s.current_file_name = previous;
  }
  if (name.empty()) name = "NONAME";
  open_data_file(app, name);
}

}  // namespace recordia
