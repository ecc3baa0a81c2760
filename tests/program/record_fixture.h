// Program tests of the record screen: a data file CLIENTS, the program brought to the main
// menu, and display mode entered the way a scan enters it.
#pragma once

#include <optional>

#include "platform/jumps.h"
#include "platform/key_text.h"
#include "record/show_found_record.h"
#include "support/program_fixture.h"

namespace recordia::testing {

class RecordScreenTest : public ProgramTest {
 protected:
  // How a call of show_found_record ended.
  struct Outcome {
    std::optional<Next> choice;  // what the scan does next, when it goes on
    bool to_main_menu = false;
    std::optional<int> error;
    bool script_ended = false;  // the keys ran out while the record screen waited
  };

  // Writes CLIENTS with the records and runs the program to its main menu.
  void start(const std::vector<std::array<std::string, 6>>& records) {
    make_data_file("CLIENTS", records);
    run("CLIENTS");
  }

  // Loads record n the way a scan does (record file open after it, working record filled,
  // displayed record number set) and shows it with the keys scripted so far.
  Outcome show(long n) {
    app.data_file.records.open(app.state.current_file_name);
    app.data_file.records.read(n);
    app.data_file.records.fill_working_record(app.state.working_fields);
    app.state.displayed_record_number = n;
    app.state.add_mode_flag = false;
    return show_again();
  }

  // Shows the working record again as it is (after a test looked at a screen).
  Outcome show_again() {
    Outcome outcome;
    try {
      const Next next = show_found_record(app);
      if (next == Next::main_menu)
        outcome.to_main_menu = true;
      else
        outcome.choice = next;
    } catch (const BasicError& e) {
      outcome.error = e.number;
    } catch (const ScriptEnded&) {
      outcome.script_ended = true;
    }
    return outcome;
  }

  std::string stored(long n) {
    return read("CLIENTS").substr(static_cast<std::size_t>((n - 1) * 300), 300);
  }

  static std::string enter(int times = 1) {
    return std::string(static_cast<std::size_t>(times), '\r');
  }
  static std::string esc() { return std::string(1, '\x1B'); }

  // The row of a field on the record screen, columns 15 to 64.
  std::string field_on_screen(int row) const { return text_at(row, 15, 50); }

  static std::string empty_field() { return "\xFF" + std::string(49, ' '); }
};

}  // namespace recordia::testing
