// A start that cannot lose typing: a folder without data files lists nothing and goes on to
// the second prompt, and with no data file loaded every command that needs one stops at once
// with error 64, before anything can be typed, writing no file.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/program_fixture.h"

namespace recordia::testing {

namespace {

class NoDataFileTest : public ProgramTest {
 protected:
  // The names in the temporary folder.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(NoDataFileTest, AnEmptyFolderListsNothingAndEnterOpensNoname) {
  terminal.type("\r");
  EXPECT_FALSE(run(""));
  EXPECT_EQ(text_at(1, 1, 79), std::string(79, '\xC4'));
  EXPECT_EQ(text_at(2, 1, 10), std::string(10, ' '));  // the empty list
  EXPECT_NE(row(3).find(" Bytes free"), std::string::npos) << row(3);
  EXPECT_EQ(text_at(4, 1, 79), std::string(79, '\xC4'));
  EXPECT_EQ(text_at(5, 1, 53), "Enter Filename (8 characters or less. No extension): ");
  EXPECT_FALSE(screen_has("Error"));

  // Started again, Enter at both prompts.
  app.state = State{};
  terminal.type("\r\r");
  EXPECT_FALSE(run(""));
  EXPECT_EQ(text_at(2, 4, 12), "File: NONAME");
  EXPECT_EQ(text_at(2, 56, 21), "Number of records: 0 ");
  EXPECT_EQ(read("NONAME.CNT"), "1\r\n");
}

TEST_F(NoDataFileTest, CommandsThatNeedADataFileStopAtOnceWithError64) {
  // Each command key, in both forms, after Esc at the first file-name prompt.
  for (const char* key : {"1", "a", "2", "S", "4", "l", "5", "T", "9", "d"}) {
    SCOPED_TRACE(key);
    app.state = State{};
    terminal.type("\x1b");
    terminal.type(key);
    EXPECT_FALSE(run(""));
    EXPECT_EQ(text_at(2, 4, 7), "File:  ");
    EXPECT_EQ(text_at(25, 25, 34), "Error  64 . Press any key for menu");
    // Nothing of the command was drawn: the main menu is still there above the error.
    EXPECT_EQ(text_at(6, 32, 10), "Add Record");
    terminal.type("x");
    EXPECT_FALSE(resume());
    EXPECT_EQ(text_at(25, 1, 23), " RECORDIA-PRO  Version ");
    EXPECT_EQ(files(), std::vector<std::string>{"RCPR.DAT"});
  }
}

TEST_F(NoDataFileTest, EscAtTheSecondPromptLeavesNoDataFileAndAddRecordIsRefused) {
  // The empty first answer has replaced the name; Esc at the second prompt keeps it empty.
  terminal.type(
      "\r\x1b"
      "1");
  EXPECT_FALSE(run(""));
  EXPECT_EQ(text_at(25, 25, 34), "Error  64 . Press any key for menu");
  EXPECT_EQ(files(), std::vector<std::string>{"RCPR.DAT"});
  // Commands that need no data file still work: the sort character count screen.
  terminal.type("x6");
  EXPECT_FALSE(resume());
  EXPECT_FALSE(screen_has("Error"));
}

TEST_F(NoDataFileTest, AfterAnErrorWhileOpeningTheCommandsStopAtOnceWithError64) {
  // Without a default setup file a new data file cannot be made (error 53) and its record
  // count is not loaded: at the start, and after Get New File from a loaded data file, whose
  // count is not the new one's.
  make_data_file("CARDS", {{"ANN", "", "", "", "", ""}, {"BOB", "", "", "", "", ""}});
  EXPECT_FALSE(run("CARDS"));
  EXPECT_EQ(text_at(2, 56, 21), "Number of records: 2 ");
  std::filesystem::remove(dir + "/RCPR.DAT");
  app.data_dir.clear();
  auto expect_refused = [&] {
    EXPECT_EQ(text_at(2, 4, 9), "File: NEW");
    EXPECT_EQ(text_at(2, 56, 21), "Number of records:-1 ");
    EXPECT_EQ(text_at(25, 25, 34), "Error  64 . Press any key for menu");
    EXPECT_EQ(text_at(6, 32, 10), "Add Record");  // no record screen was drawn
    EXPECT_EQ(read("NEW"), "");
    EXPECT_FALSE(exists("NEW.CNT"));
  };
  terminal.type(
      "3NEW\r"
      "x1");  // Get New File, any key after the error 53, Add Record
  EXPECT_FALSE(resume());
  expect_refused();

  std::filesystem::remove(dir + "/NEW");
  app.state = State{};
  terminal.type("x1");
  EXPECT_FALSE(run("NEW"));
  expect_refused();
}

}  // namespace
}  // namespace recordia::testing
