// "Character # for Sort": the accepted and refused counts, the array sizes and the screen.
#include <gtest/gtest.h>

#include <string>

#include "support/program_fixture.h"

namespace recordia::testing {
namespace {

// The fixture adds no SetUp because the tests differ in when they call run: TheScreen has to queue
// its key before it.
class SortCharacterCountTest : public ProgramTest {};

TEST_F(SortCharacterCountTest, AcceptedCountsSizeTheArrays) {
  struct Case {
    const char* typed;
    double count;
    long size;
    const char* menu;
  };
  // The size is 50000 divided by the count, with the fraction dropped: 50000 / 7 = 7142.86 gives
  // 7142, and 50000 / 7.5 gives 6666. The default count 5 comes after 50, so accepting it is a
  // real change.
  const Case cases[] = {
      {"7", 7, 7142, "Sort= 7 Array= 7,142"},
      {"10", 10, 5000, "Sort=10 Array= 5,000"},
      {"50", 50, 1000, "Sort=50 Array= 1,000"},
      {"5", 5, 10000, "Sort= 5 Array=10,000"},
      {"7.5", 7.5, 6666, nullptr},
      {"6", 6, 8333, "Sort= 6 Array= 8,333"},
  };
  run("LIST");
  for (const Case& c : cases) {
    // These marks in element 1 show whether the arrays are really created again; resizing alone
    // could keep them.
    app.state.record_number_array[1] = 4;
    app.state.key_arrays[0][1] = "OLD";
    terminal.type(std::string("c") + c.typed + "\r");
    resume();
    EXPECT_EQ(app.state.sort_character_count, c.count) << c.typed;
    EXPECT_EQ(app.state.sort_array_size, c.size) << c.typed;
    // One element more than the size makes the size itself a valid index: 7142 gives indexes 0 to
    // 7142.
    EXPECT_EQ(app.state.record_number_array.size(), static_cast<std::size_t>(c.size + 1));
    for (const auto& keys : app.state.key_arrays)
      EXPECT_EQ(keys.size(), static_cast<std::size_t>(c.size + 1));
    EXPECT_EQ(app.state.record_number_array[1], 0) << "the arrays are created again empty";
    EXPECT_EQ(app.state.key_arrays[0][1], "");
    if (c.menu) {
      EXPECT_EQ(text_at(5, 59, 20), c.menu) << c.typed;
    }
  }
}

TEST_F(SortCharacterCountTest, RefusedCountsToneAndShowTheScreenAgain) {
  run("LIST");
  // The 6 opens the screen and the 7 is the count. Starting from 7 instead of the default 5
  // exposes a refusal that falls back to the default.
  terminal.type("67\r");  // 7 first
  resume();
  // 4 and 51 lie just outside the range, and 4.9 shows that a count is not rounded up to 5 before
  // the check.
  for (const char* typed : {"4", "51", "", "abc", "4.9"}) {
    const auto tones = terminal.tones().size();
    terminal.type(std::string("6") + typed + "\r");
    resume();
    // ASSERT stops here if no tone was added, before back() reads the last one.
    ASSERT_EQ(terminal.tones().size(), tones + 1) << typed;
    EXPECT_EQ(terminal.tones().back(), (ScriptedTerminal::Tone{1000, 0.5})) << typed;
    EXPECT_EQ(app.state.sort_character_count, 7) << typed;
    EXPECT_EQ(app.state.sort_array_size, 7142) << typed;
    EXPECT_EQ(text_at(19, 1, 52), "Please enter your new character sort number (5-50): ");
    // Esc returns to the main menu, where the next round's 6 must arrive; otherwise it would be
    // typed into the count.
    terminal.type("\x1b");  // Esc leaves the count unchanged
    resume();
    EXPECT_EQ(app.state.sort_character_count, 7);
    EXPECT_EQ(text_at(5, 59, 20), "Sort= 7 Array= 7,142");
  }
}

TEST_F(SortCharacterCountTest, TheScreen) {
  terminal.type("6");
  run("LIST");
  EXPECT_EQ(text_at(1, 1, 59), "CURRENT SORT #= 5  CHARACTERS.   CURRENT SORT ARRAY= 10000 ");
  EXPECT_EQ(row(3),
            "================== SELECT NUMBER OF CHARACTERS TO SORT BY ===================   ");
  EXPECT_EQ(row(4), std::string(80, ' '));
  EXPECT_EQ(text_at(5, 1, 77),
            "This routine allows you to select the number of characters to sort by (5-50).");
  EXPECT_EQ(text_at(16, 1, 59), "BEFORE SORTING OR THE DEFAULT OF 5 CHARACTERS WILL BE USED.");
  EXPECT_EQ(row(17), std::string(80, ' '));
  EXPECT_EQ(text_at(18, 1, 78), std::string(77, '=') + " ");
  const auto& hi = app.state.highlight_colours;
  const auto& normal = app.state.normal_colours;
  EXPECT_EQ(cell(1, 1).attr.foreground, hi.foreground);
  EXPECT_EQ(cell(3, 1).attr.foreground, hi.foreground);
  EXPECT_EQ(cell(5, 1).attr.foreground, normal.foreground);
  EXPECT_EQ(cell(19, 1).attr.foreground, hi.foreground);
  EXPECT_EQ(console.cursor_row(), 19);
  EXPECT_EQ(console.cursor_column(), 53);
}

}  // namespace
}  // namespace recordia::testing
