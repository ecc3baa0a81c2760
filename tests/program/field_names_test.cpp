// The field-name screens and the line input as the name entry uses it.
#include "data/field_names.h"

#include <gtest/gtest.h>

#include "platform/jumps.h"
#include "setup/field_name_screens.h"
#include "support/program_fixture.h"

namespace recordia::testing {
namespace {

class FieldNamesTest : public ProgramTest {
 protected:
  enum class End { Returned, MainMenu, ScriptEnded };
  // Opens CLIENTS, then runs the "SELECT FIELD NAMES" screen with the given keys.
  End select(const std::string& keys) {
    run("CLIENTS");
    terminal.type(keys);
    try {
      return select_field_names(app) == Next::main_menu ? End::MainMenu : End::Returned;
    } catch (const ScriptEnded&) {
      return End::ScriptEnded;
    }
  }
  std::string fld() { return read("CLIENTS.FLD"); }
};

TEST_F(FieldNamesTest, SelectScreenLayoutAndRefusedKey) {
  EXPECT_EQ(select("x"), End::ScriptEnded);
  EXPECT_EQ(text_at(9, 31, 18), "SELECT FIELD NAMES");
  EXPECT_EQ(text_at(10, 20, 40), std::string(40, '\xC4'));
  EXPECT_EQ(text_at(12, 20, 24), "2) Enter own field names");
  EXPECT_EQ(cell(11, 20).attr.foreground, app.state.highlight_colours.foreground);
  EXPECT_EQ(terminal.tones().size(), 2u);
}

TEST_F(FieldNamesTest, ViewerShowsTitleCentredAndCaptions) {
  struct Case {
    std::string keys;
    int column;
    std::string title;
    std::string caption1;
  } cases[] = {
      {"1", 37, "MAIL-1", " ACCT.NO."},
      {"1vv", 36, "GENERIC", " FIELD #1"},
      {"1vvvv", 34, "MAINTENANCE", " LOC.& EQ"},
      {"1vvvvvvvvv", 37, "MAIL-1", " ACCT.NO."},  // V on sub-set 9 shows sub-set 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(select(c.keys), End::ScriptEnded);
    EXPECT_EQ(text_at(10, c.column, static_cast<int>(c.title.size())), c.title) << c.keys;
    EXPECT_EQ(text_at(11, c.column, 1), "\xC4");
    EXPECT_EQ(text_at(12, 36, 9), c.caption1);
    EXPECT_EQ(text_at(25, 18, 44), "Press [S] to select or [V] view next sub-set");
    terminal.type("\x1b\x1b");
    try {
      select_field_names(app);
    } catch (...) {
    }
  }
}

TEST_F(FieldNamesTest, SelectSavesAndEscPutsBackThePreset) {
  EXPECT_EQ(select("1vvv\x1b\x1b"), End::Returned);
  EXPECT_EQ(app.state.preset_title, "MAIL-1");
  EXPECT_EQ(fld().substr(fld().size() - 3), "0\r\n");
  EXPECT_EQ(select("1vvvs"), End::MainMenu);
  EXPECT_EQ(app.state.preset_title, "INVENTORY");
  EXPECT_EQ(fld().substr(fld().size() - 3), "4\r\n");
}

TEST_F(FieldNamesTest, NameEntryKeepsEightCharactersAndAnEmptyAnswerKeepsTheName) {
  app.state.user_field_names[2] = "OLDNAME ";
  // Tab ends the sixth prompt like Enter.
  EXPECT_EQ(select("2ABCDEFGHIJ\rNAME\r\r \r\"Q\"\r\t"), End::MainMenu);
  EXPECT_EQ(app.state.user_field_names[0], "ABCDEFGH");
  EXPECT_EQ(app.state.user_field_names[1], "NAME    ");
  EXPECT_EQ(app.state.user_field_names[2], "OLDNAME ");
  EXPECT_EQ(app.state.user_field_names[3], "        ");
  EXPECT_EQ(app.state.user_field_names[4], "'Q'     ");
  EXPECT_EQ(text_at(1, 1, 45), "ENTER YOUR FIELD NAME #1 (8 CHARACTERS MAX): ");
  EXPECT_EQ(text_at(1, 46, 8), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(text_at(16, 1, 11), "1) ABCDEFGH");
  EXPECT_EQ(app.state.user_field_names[5], "        ");
  EXPECT_EQ(terminal.beeps(), 2);
  // The name typed as one blank gives a caption of nine blanks.
  EXPECT_EQ(app.state.field_captions[3], std::string(9, ' '));
  EXPECT_EQ(app.state.field_captions[2], " OLDNAME ");
}

// A damaged field-name file can hold a name of any length: the list of current names shows it
// as far as its row goes and leaves the other rows and the prompt as they are.
TEST_F(FieldNamesTest, AHugeNameFromADamagedFileStaysOnItsRow) {
  app.state.user_field_names[0] = std::string(100000, 'N');
  app.state.user_field_names[1] = "SECOND  ";
  EXPECT_EQ(select("2"), End::ScriptEnded);
  EXPECT_EQ(text_at(16, 1, 79), "1) " + std::string(76, 'N'));
  EXPECT_EQ(text_at(16, 80, 1), " ");
  EXPECT_EQ(text_at(17, 1, 11), "2) SECOND  ");
  EXPECT_EQ(text_at(14, 1, 15), "CURRENT FIELDS:");
  EXPECT_EQ(text_at(1, 1, 45), "ENTER YOUR FIELD NAME #1 (8 CHARACTERS MAX): ");
}

TEST_F(FieldNamesTest, EscAtANamePromptKeepsThatNameAndWritesNothing) {
  app.state.user_field_names[1] = "OLD     ";
  EXPECT_EQ(select("2AB\rXY\x1b"), End::MainMenu);
  EXPECT_EQ(app.state.user_field_names[1], "OLD     ");
  EXPECT_EQ(app.state.field_name_preset_number, 1);
  // The file is still the one written when CLIENTS was opened.
  EXPECT_EQ(fld(), "\"\"\r\n\"OLD     \"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n0\r\n");
}

TEST_F(FieldNamesTest, NameEntryMakesSubsetSixAndWritesTheFile) {
  EXPECT_EQ(select("2A\rB\rC\rD\rE\rF\r"), End::MainMenu);
  EXPECT_EQ(app.state.field_name_preset_number, 6);
  EXPECT_EQ(app.state.field_captions[0], " A       ");
  EXPECT_EQ(app.state.preset_title, "USER-DEFINED FIELDS");
  EXPECT_EQ(fld(),
            "\"A       \"\r\n\"B       \"\r\n\"C       \"\r\n\"D       \"\r\n\"E       \"\r\n"
            "\"F       \"\r\n6\r\n");
}

TEST_F(FieldNamesTest, BackspaceNeverErasesThePromptAndExtendedKeysAreIgnored) {
  std::string keys = "2\b\bAB\b";
  keys += key(71);  // Home: no text
  keys += key(75);  // Left: erases like Backspace
  keys += "Z\r";
  EXPECT_EQ(select(keys), End::ScriptEnded);
  EXPECT_EQ(app.state.user_field_names[0], "Z       ");
  EXPECT_EQ(text_at(1, 1, 6), "ENTER ");
}

TEST(FieldNamePresets, PresetsOutsideOneToNineChangeNothing) {
  State s;
  s.field_name_preset_number = 0;
  apply_field_name_preset(s);
  EXPECT_EQ(s.field_name_preset_number, 1);
  EXPECT_EQ(s.field_captions[5], " LAST NM.");
  s.field_name_preset_number = 12;
  apply_field_name_preset(s);
  EXPECT_EQ(s.preset_title, "MAIL-1");
  EXPECT_EQ(s.field_name_preset_number, 12);
  // Sub-set 6: a blank and the name; a name longer than 8 (from a file written elsewhere)
  // is held as it is but its caption keeps to 9 columns.
  s.user_field_names = {"NAME    ", "", "A", std::string(60, 'L'), "X", "Y"};
  s.field_name_preset_number = 6;
  apply_field_name_preset(s);
  EXPECT_EQ(s.preset_title, "USER-DEFINED FIELDS");
  EXPECT_EQ(s.field_captions[0], " NAME    ");
  EXPECT_EQ(s.field_captions[1], " ");
  EXPECT_EQ(s.field_captions[2], " A");
  EXPECT_EQ(s.field_captions[3], " LLLLLLLL");
  EXPECT_EQ(s.user_field_names[3], std::string(60, 'L'));
  s.field_name_preset_number = 9;
  apply_field_name_preset(s);
  EXPECT_EQ(s.preset_title, "'CODEWRIGHTS' 'MAIL' FILE");
  EXPECT_EQ(s.field_captions[0], " PRG/DISK");
}

}  // namespace
}  // namespace recordia::testing
