// The label/field setup menu: its screen, the options each key stores in the setup file, and
// the field #1 length screen.
#include <gtest/gtest.h>

#include <string>

#include "support/program_fixture.h"

namespace recordia::testing {
namespace {

class SetupMenuTest : public ProgramTest {
 protected:
  // The first three items of setup file line 6: auto record number, auto date, field-1 limit.
  std::string entry_options() const {
    std::string bytes = read("LIST.DAT");
    std::size_t at = 0;
    for (int line = 1; line < 6; ++line) at = bytes.find("\r\n", at) + 2;
    std::string line6 = bytes.substr(at, bytes.find("\r\n", at) - at);
    std::size_t third = line6.find(',', line6.find(',') + 1);
    return line6.substr(0, line6.find(',', third + 1));
  }
  // The text at (r, c) as long as the expected one.
  std::string at(int r, int c, const std::string& expected) const {
    return text_at(r, c, static_cast<int>(expected.size()));
  }
  // Runs the keys from the main menu; the run ends waiting for the next key.
  void keys(const std::string& typed) {
    terminal.type(typed);
    resume();
  }
  bool highlighted(int r, int c) const {
    return cell(r, c).attr.foreground == app.state.highlight_colours.foreground;
  }
  bool normal(int r, int c) const {
    return cell(r, c).attr.foreground == app.state.normal_colours.foreground;
  }
  void SetUp() override {
    terminal.type("5");  // scheme 1: highlight 15 and normal 7 tell apart
    run("LIST");
  }
};

TEST_F(SetupMenuTest, TheMenuShowsTheOptionsInForce) {
  keys("4");
  EXPECT_EQ(text_at(10, 14, 51), std::string(51, '*'));
  EXPECT_EQ(text_at(19, 14, 51), std::string(51, '*'));
  EXPECT_EQ(cell(10, 14).attr.foreground, app.state.frame_colours.foreground);
  EXPECT_EQ(text_at(11, 22, 24), "1) Set up special labels");
  EXPECT_EQ(text_at(17, 22, 44), "7) Set field #1 length to 36/50 char. Now 50");
  EXPECT_EQ(text_at(18, 22, 43), "8) Enter your company name into setup file.");
  EXPECT_TRUE(highlighted(17, 64));
  // Both options off: the digits 4 and 6 are highlighted, 3 and 5 are not.
  EXPECT_TRUE(normal(13, 22));
  EXPECT_TRUE(highlighted(14, 22));
  EXPECT_TRUE(normal(15, 22));
  EXPECT_TRUE(highlighted(16, 22));
  EXPECT_TRUE(normal(11, 22));
  const std::string off_20 =
      "AUTOMATIC RECORD NUMBER ENTRY AT FIELD #1 IS OFF.  50 CHARACTER TEXT ALLOWED.";
  const std::string off_22 =
      "AUTOMATIC DATE ENTRY AT FIELD #6 IS OFF.  50 CHARACTER TEXT ENTRY IS ALLOWED.";
  EXPECT_EQ(at(20, 1, off_20), off_20);
  EXPECT_EQ(at(22, 1, off_22), off_22);

  keys("435");
  EXPECT_TRUE(highlighted(13, 22));
  EXPECT_TRUE(normal(14, 22));
  EXPECT_TRUE(highlighted(15, 22));
  EXPECT_TRUE(normal(16, 22));
  const std::string on_20 =
      "AUTOMATIC RECORD NUMBER ENTRY AT FIELD #1 IS ON.   40 CHARACTER TEXT ALLOWED.";
  const std::string on_22 =
      "AUTOMATIC DATE ENTRY AT FIELD #6 IS ON.   39 CHARACTER TEXT ENTRY IS ALLOWED.";
  EXPECT_EQ(at(20, 1, on_20), on_20);
  EXPECT_EQ(at(22, 1, on_22), on_22);
}

TEST_F(SetupMenuTest, EachOptionKeyStoresBothFiles) {
  struct Case {
    const char* key;
    const char* stored;
  };
  const Case cases[] = {
      {"3", "1,0,0"}, {"3", "1,0,0"},  // again: saved all the same
      {"5", "1,1,0"}, {"4", "0,1,0"}, {"6", "0,0,0"},
  };
  for (const Case& c : cases) {
    write("LIST.FLD", "stale");
    keys(std::string("l") + c.key);
    EXPECT_EQ(entry_options(), c.stored) << c.key;
    EXPECT_EQ(read("LIST.FLD").substr(0, 4), "\"\"\r\n") << c.key;
    EXPECT_EQ(text_at(11, 22, 24), "1) Set up special labels") << "the menu again";
  }
}

TEST_F(SetupMenuTest, FieldOneLengthScreen) {
  keys("43");  // automatic record number on
  keys("47");
  EXPECT_EQ(row(1), "1) Set field #1 limit to 36 characters (For invoice descriptions)" +
                        std::string(15, ' '));
  EXPECT_EQ(text_at(2, 1, 47), "2) Set field #1 limit to 50 characters (Normal)");

  // A refused key: the error signal and the same screen.
  const auto tones = terminal.tones().size();
  keys("47x");
  EXPECT_EQ(terminal.tones().size(), tones + 2);
  EXPECT_EQ(text_at(2, 1, 47), "2) Set field #1 limit to 50 characters (Normal)");

  // 36 characters switches the automatic record number off.
  keys("471");
  EXPECT_EQ(entry_options(), "0,0,1");
  EXPECT_EQ(text_at(17, 64, 2), "36");
  EXPECT_TRUE(highlighted(14, 22));
  EXPECT_TRUE(normal(13, 22));
  EXPECT_EQ(text_at(20, 1, 50), "AUTOMATIC RECORD NUMBER ENTRY AT FIELD #1 IS OFF. ");

  // Turning the automatic record number on keeps the limit.
  keys("43");
  EXPECT_EQ(entry_options(), "1,0,1");

  // Esc changes nothing and writes nothing.
  write("LIST.FLD", "stale");
  keys("47\x1b");
  EXPECT_EQ(read("LIST.FLD"), "stale");
  EXPECT_EQ(text_at(17, 64, 2), "36");

  keys("472");
  EXPECT_EQ(entry_options(), "1,0,0");
  EXPECT_EQ(text_at(17, 64, 2), "50");
}

TEST_F(SetupMenuTest, OtherKeysAndTheWaysOut) {
  const auto tones = terminal.tones().size();
  keys("4x");
  EXPECT_EQ(terminal.tones().size(), tones + 2);
  EXPECT_EQ(text_at(11, 22, 24), "1) Set up special labels");

  // Field names: Esc on their first screen comes back to this menu.
  keys("42");
  EXPECT_TRUE(screen_has("SELECT FIELD NAMES"));
  keys("42\x1b");
  EXPECT_EQ(text_at(11, 22, 24), "1) Set up special labels");

  // Esc: the main menu.
  keys("4\x1b");
  EXPECT_EQ(text_at(2, 4, 10), "File: LIST");
}

}  // namespace
}  // namespace recordia::testing
