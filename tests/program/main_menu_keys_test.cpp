// Main menu keys that belong to the shell: colours, shell, quit, refused keys, error handler.
#include <gtest/gtest.h>

#include "support/program_fixture.h"

namespace recordia::testing {
namespace {

class MainMenuKeysTest : public ProgramTest {};

TEST_F(MainMenuKeysTest, ToggleCyclesNineSchemesAndRewritesBothFiles) {
  const char* line1[] = {"7,0,15,0,7,0",  "15,1,7,1,14,1",  "15,0,14,0,9,0",
                         "15,4,14,4,3,4", "0,15,4,15,9,15", "15,0,11,0,4,0",
                         "15,1,14,1,4,1", "15,0,14,0,4,0",  "15,4,14,4,1,4"};
  run("CLIENTS");
  for (int press = 0; press < 10; ++press) {
    write("CLIENTS.FLD", "stale");
    terminal.type("t");
    resume();
    std::string setup = read("CLIENTS.DAT");
    EXPECT_EQ(setup.substr(0, setup.find('\r')), line1[press % 9]) << press;
    EXPECT_EQ(read("CLIENTS.FLD").substr(0, 4), "\"\"\r\n");
  }
}

// The fifth line of the cycle starts 0,15: black on 15. The state keeps background 15, but the
// cell shows 7, the low three bits of 15.
TEST_F(MainMenuKeysTest, SchemeFiveShowsBackground15AsWhite) {
  terminal.type("55555");
  run("CLIENTS");
  EXPECT_EQ(app.state.normal_colours.background, 15);
  EXPECT_EQ(cell(2, 4).attr.background, 7);
  EXPECT_EQ(cell(2, 4).attr.foreground, 0);
}

TEST_F(MainMenuKeysTest, HighlightedKeysAndFrameColours) {
  terminal.type("5");  // the first toggle gives scheme 1: frame 7 on 0, highlight 15 on 0
  run("CLIENTS");
  EXPECT_EQ(cell(6, 29).attr.foreground, 15);
  EXPECT_EQ(cell(6, 32).attr.foreground, 15);
  EXPECT_EQ(cell(6, 33).attr.foreground, 7);
  EXPECT_EQ(cell(1, 3).ch, 223);
  EXPECT_EQ(cell(1, 3).attr.foreground, 7);
  EXPECT_EQ(cell(2, 1).attr.foreground, 15);
}

TEST_F(MainMenuKeysTest, DigitLetterAndLowerCaseLetterRunTheSameCommand) {
  struct Case {
    const char* keys;
    const char* shown;  // a text of the screen the command opens
  } cases[] = {
      {"1Aa", "Record No:"},
      {"2Ss", "1) In-string search"},
      {"3Gg", "Enter \\Path\\Filename or [ENTER] only to see files: "},
      {"4Ll", "1) Set up special labels"},
      {"6Cc", "SELECT NUMBER OF CHARACTERS TO SORT BY"},
      {"8Ff", "1) Form Feed 66 Lines"},
      {"9Dd", "Record not found...Press any key"},
  };
  run("CLIENTS");
  for (const Case& c : cases) {
    // Each key is typed at the main menu, because Esc leaves the screen the key before it opened.
    for (const char* k = c.keys; *k; ++k) {
      terminal.type(std::string(1, *k));
      resume();
      EXPECT_TRUE(screen_has(c.shown)) << *k;
      terminal.type("\x1b");  // back to the main menu
      resume();
      EXPECT_TRUE(screen_has("Number of records:")) << *k;
    }
  }
  for (const char* k : {"5", "T", "t"}) {
    terminal.type(k);
    resume();
  }
  // The screens opened above leave the scheme alone, so three toggles, one for each form of the
  // key, add up to 3.
  EXPECT_EQ(app.state.colour_scheme_number, 3);
  for (const char* k : {"7", "Q", "q"}) {
    terminal.type(k);
    // A true result means that the program has ended, which each form of the key must bring about.
    EXPECT_TRUE(resume()) << k;
  }
}

TEST_F(MainMenuKeysTest, RefusedKeyGivesTheErrorSignalAndWaits) {
  terminal.type("z");
  run("CLIENTS");
  // Stops the test when fewer than two tones sounded, since size() - 2 would otherwise wrap round
  // to a huge index.
  ASSERT_GE(terminal.tones().size(), 2u);
  auto tones = terminal.tones();
  EXPECT_EQ(tones[tones.size() - 2], (ScriptedTerminal::Tone{1000, 2}));
  EXPECT_EQ(tones.back(), (ScriptedTerminal::Tone{800, 2}));
  EXPECT_EQ(text_at(2, 4, 13), "File: CLIENTS");
}

TEST_F(MainMenuKeysTest, QuitClearsTheScreenInSevenOnZero) {
  terminal.type("q");
  EXPECT_TRUE(run("CLIENTS"));
  EXPECT_EQ(row(2), std::string(80, ' '));
  EXPECT_EQ(cell(2, 4).attr, (Attribute{7, 0, false}));
}

TEST_F(MainMenuKeysTest, AltXRunsTheShellAndComesBack) {
  // 45 is the keyboard scan code of X.
  terminal.key(key(45));
  run("CLIENTS");
  EXPECT_EQ(terminal.suspends(), 1);
  EXPECT_EQ(text_at(2, 4, 13), "File: CLIENTS");
}

}  // namespace
}  // namespace recordia::testing
