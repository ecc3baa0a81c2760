// Program tests of whole user flows: a data file CARDS written afresh before every run, the
// program started from its command line and driven by keys from the main menu on, and the
// screen, the record file, the count file and the printer bytes checked afterwards.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/record_file.h"
#include "platform/key_text.h"
#include "support/program_fixture.h"

namespace recordia::testing {

class FlowTest : public ProgramTest {
 protected:
  using Record = std::array<std::string, 6>;

  // The records every run starts from.
  void use_cards(const std::vector<Record>& records) { cards = records; }

  // Writes CARDS from the cards (record file, count file, setup file from RCPR.DAT), empties
  // the printer and runs the program afresh, as a new process starts, with the keys until
  // they are used up.
  void flow(const std::string& keys) {
    app.close_all_files();
    app.state = State{};
    make_data_file("CARDS", cards);
    write("CARDS.DAT", read("RCPR.DAT"));
    printer_sink.clear();
    terminal.type(keys);
    run("CARDS");
  }

  // The same program goes on with more keys, files as they are.
  void more(const std::string& keys) {
    terminal.type(keys);
    resume();
  }

  bool at_end_screen() const { return text_at(12, 24, 32) == "Record not found...Press any key"; }
  bool at_main_menu() const { return text_at(6, 29, 13) == "1) Add Record"; }
  // The record screen is waiting in display mode with the command legend.
  bool at_display_wait() const {
    return text_at(18, 1, 15) == "[ESC] Goto Menu" && text_at(20, 1, 19) == "[DD]  Delete Record";
  }
  bool at_save_prompt() const {
    return text_at(20, 1, 15) == "[S] Save Record" && text_at(22, 1, 15) == "[E] Edit Record";
  }
  // The number after "Record No:" on the record screen.
  std::string record_no() const {
    const std::string r = row(1).substr(42, 8);
    const std::size_t first = r.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return r.substr(first, r.find_last_not_of(' ') + 1 - first);
  }
  std::string field_on_screen(int k) const {
    static constexpr int kRows[] = {4, 5, 6, 7, 8, 10};
    return text_at(kRows[k - 1], 15, 50);
  }

  // The record file as the cards would store it, with some records replaced.
  std::string file_with(const std::vector<std::pair<long, Record>>& changes) const {
    std::vector<Record> all = cards;
    for (const auto& [n, r] : changes) {
      if (static_cast<std::size_t>(n) > all.size()) all.resize(static_cast<std::size_t>(n));
      all[static_cast<std::size_t>(n - 1)] = r;
    }
    std::string bytes;
    for (const auto& r : all) bytes += record(r);
    return bytes;
  }
  std::string stored(long n) const {
    return read("CARDS").substr(static_cast<std::size_t>(n - 1) * 300, 300);
  }
  std::string count_file() const { return read("CARDS.CNT"); }
  static std::string count_text(long next) { return std::to_string(next) + "\r\n"; }

  static std::string enter(int times = 1) {
    return std::string(static_cast<std::size_t>(times), '\r');
  }
  static std::string esc() { return std::string(1, '\x1B'); }
  static std::string empty_field() { return "\xFF"; }

  const std::string pg_up = key(scan::kPgUp);
  const std::string pg_dn = key(scan::kPgDn);
  std::vector<Record> cards;
};

}  // namespace recordia::testing
