// The console over the scripted terminal: key reads of each kind, colours, numbers on the row.
#include "platform/console.h"

#include <gtest/gtest.h>

#include "platform/key_text.h"
#include "testing/scripted_terminal.h"

namespace recordia {
namespace {

// The terminal stands first because members are built in declaration order and the console is
// handed the terminal when it is built. It also outlives the console on the way out.
struct ConsoleFixture {
  ScriptedTerminal terminal;
  Console console{terminal};
};

// An extended key is two characters, a NUL and then a scan code. Reading F1 by wait_one_char gives
// the NUL and leaves the scan code waiting.
TEST(ConsoleKeys, OneCharacterWaitSplitsAnExtendedKeyAndEveryReadTakesTheRest) {
  // The scan code left behind is the next read's, whichever kind of read it is.
  struct Case {
    const char* name;
    // Each lambda captures nothing, so it converts to a plain function pointer, and it turns its
    // result into a string so that the four kinds of read can be compared alike.
    std::string (*second_read)(Console&);
  } cases[] = {
      {"wait_one_char", [](Console& c) { return std::string(1, c.wait_one_char()); }},
      {"wait_key", [](Console& c) { return c.wait_key(); }},
      {"poll_key", [](Console& c) { return c.poll_key(); }},
      {"wait_key_for", [](Console& c) { return c.wait_key_for(100).value_or("none"); }},
  };
  for (const Case& c : cases) {
    ConsoleFixture f;
    f.terminal.key(extended_key(scan::kF1));
    // The "x" behind F1 shows that the second read took the scan code alone and did not join it to
    // the next key.
    f.terminal.key("x");
    EXPECT_EQ(f.console.wait_one_char(), '\0') << c.name;
    EXPECT_EQ(c.second_read(f.console), std::string(1, scan::kF1)) << c.name;
    EXPECT_EQ(f.console.wait_key(), "x") << c.name;
  }
}

TEST(ConsoleKeys, WholeKeyReadsKeepTheExtendedKeyTogether) {
  ConsoleFixture f;
  f.terminal.key(extended_key(scan::kPgDn));
  f.terminal.type_ahead(extended_key(scan::kUp));
  EXPECT_EQ(f.console.wait_key(), extended_key(scan::kPgDn));
  EXPECT_EQ(f.console.poll_key(), extended_key(scan::kUp));
  // With no key left, poll_key gives an empty string.
  EXPECT_EQ(f.console.poll_key(), "");
}

TEST(ConsoleColours, BlinkingForegroundAndTheLowBitsOfTheBackground) {
  ConsoleFixture f;
  // 20 is 16 + 4: the 16 sets blinking and leaves foreground 4. Of the background 15 the low three
  // bits stay, 15 & 7 = 7.
  f.console.set_colour(20, 15);  // red blinking on white
  f.console.clear_screen();
  f.console.write_at(3, 5, "A");
  EXPECT_EQ(f.console.screen().cell(3, 5).attr, (Attribute{4, 7, true}));
  // Nothing was written in this corner, so its colours come from clear_screen.
  EXPECT_EQ(f.console.screen().cell(25, 80).attr, (Attribute{4, 7, true}));
  EXPECT_EQ(f.console.cursor_row(), 3);
  EXPECT_EQ(f.console.cursor_column(), 6);
}

TEST(ConsoleText, NumberThatWouldNotFitStartsOnTheNextRow) {
  struct Case {
    int column;
    double value;
    int row, start;
  } cases[] = {{74, 12345, 1, 74}, {75, 12345, 2, 1}, {1, -3, 1, 1}, {77, 53, 1, 77}};
  for (const Case& c : cases) {
    ConsoleFixture f;
    f.console.locate(1, c.column);
    f.console.write_number(c.value);
    std::string form = c.value < 0 ? "-3 " : c.value == 53 ? " 53 " : " 12345 ";
    std::string shown;
    for (std::size_t i = 0; i < form.size(); ++i)
      shown += static_cast<char>(f.console.screen().cell(c.row, c.start + static_cast<int>(i)).ch);
    EXPECT_EQ(shown, form) << c.column;
  }
}

TEST(ConsoleText, TabWritesBlanksAndNewLineScrollsAtTheBottom) {
  ConsoleFixture f;
  f.console.write_at(25, 1, "LAST");
  // "LAST" leaves the cursor at column 5, so the tab fills columns 5 to 9.
  f.console.tab_to(10);
  EXPECT_EQ(f.console.cursor_column(), 10);
  f.console.write("X");
  // On row 25 a new line moves the text up to row 24, blanks row 25 and keeps the cursor there.
  f.console.new_line();
  EXPECT_EQ(f.console.screen().cell(24, 10).ch, 'X');
  EXPECT_EQ(f.console.screen().cell(24, 1).ch, 'L');
  EXPECT_EQ(f.console.screen().cell(25, 1).ch, ' ');
  EXPECT_EQ(f.console.cursor_row(), 25);
}

}  // namespace
}  // namespace recordia
