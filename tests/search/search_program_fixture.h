// A program-test fixture for the searches: a data file CARDS of given records, keys typed as
// a user types them from the main menu, and a way to follow which records a scan shows one
// after another.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/record_file.h"
#include "support/program_fixture.h"

namespace recordia::testing {

class SearchProgramTest : public ProgramTest {
 protected:
  using Record = std::array<std::string, 6>;

  void make_cards(const std::vector<Record>& records) {
    cards = records;
    make_data_file("CARDS", records);
  }

  // Types the keys and runs the program on CARDS until the script ends.
  void start(const std::string& keys) {
    terminal.type(keys);
    run("CARDS");
  }

  bool at_end_screen() const { return text_at(12, 24, 32) == "Record not found...Press any key"; }

  // The records a scan shows, in order: the keys start it, each SPACE goes on. Runs the
  // program once for each record shown, with one more SPACE each time, until the end screen.
  std::vector<long> shown_records(const std::string& keys, std::size_t limit = 50) {
    std::vector<long> shown;
    for (std::size_t spaces = 0; spaces <= limit; ++spaces) {
      app.state.displayed_record_number = 0;
      start(keys + std::string(spaces, ' '));
      if (at_end_screen()) return shown;
      shown.push_back(app.state.displayed_record_number);
    }
    ADD_FAILURE() << "no end screen after " << limit << " records";
    return shown;
  }

  // Record n of CARDS as the file holds it now.
  std::string stored(long n) const {
    return read("CARDS").substr(static_cast<std::size_t>(n - 1) * 300, 300);
  }
  // Field k of record n as stored.
  std::string stored_field(long n, int k) const {
    return stored(n).substr(static_cast<std::size_t>(k - 1) * 50, 50);
  }

  std::vector<Record> cards;
};

inline constexpr char kEnterKey[] = "\r";
inline constexpr char kEscKey[] = "\x1B";

}  // namespace recordia::testing
