// The file-name prompt of start-up and Get New File.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/program_fixture.h"

namespace recordia::testing {
namespace {

// Scripts the file-name prompt: a test types its keys, runs the program until they run out, then
// checks the screen, the current file name or the files on disk. With an empty name the program
// asks at once; with a name it reaches the menu first, so those scripts begin with key 3. Keys
// must be queued before the run that reads them.
class FilePromptTest : public ProgramTest {};

TEST_F(FilePromptTest, StartWithoutNameAsksFirst) {
  run("");
  EXPECT_EQ(text_at(1, 1, 51), "Enter \\Path\\Filename or [ENTER] only to see files: ");
  EXPECT_EQ(row(25).substr(0, 40), "FILENAME MUST BE 8 CHARACTERS OR LESS. *");
}

TEST_F(FilePromptTest, EnterTwiceOpensNoname) {
  write("OLDFILE", "");
  // The first Enter asks for the file list; the second, an empty answer to the prompt below it,
  // gives NONAME.
  terminal.type("\r\r");
  run("");
  EXPECT_EQ(app.state.current_file_name, "NONAME");
  EXPECT_TRUE(exists("NONAME.CNT"));
  EXPECT_EQ(text_at(2, 10, 6), "NONAME");
}

TEST_F(FilePromptTest, EmptyAnswerListsFilesWithoutExtension) {
  write("OLDFILE", "");
  terminal.type("\r");
  run("");
  EXPECT_EQ(text_at(2, 1, 7), "OLDFILE");
  bool prompt = false;
  // Any row will do, as only the list's place is fixed here.
  for (int r = 1; r <= 25; ++r)
    prompt = prompt || row(r).find("Enter Filename (8 characters or less. No extension): ") == 0;
  EXPECT_TRUE(prompt);
}

TEST_F(FilePromptTest, EscAtTheFirstPromptKeepsTheCurrentFile) {
  terminal.type("3\x1b");
  run("clients");
  EXPECT_EQ(app.state.current_file_name, "CLIENTS");
  EXPECT_EQ(text_at(2, 10, 7), "CLIENTS");
}

TEST_F(FilePromptTest, EscAtTheSecondPromptLeavesNoNameAndCommandsReportAnError) {
  write("OLDFILE", "");
  // Enter moves on to the second prompt, where Esc no longer brings CLIENTS back.
  terminal.type("3\r\x1b");
  terminal.type("5");  // Toggle Screen Colors cannot save without a name
  run("clients");
  EXPECT_EQ(app.state.current_file_name, "");
  EXPECT_EQ(text_at(25, 25, 34), "Error  64 . Press any key for menu");
}

TEST_F(FilePromptTest, TypedNameIsUpperCasedAndLoaded) {
  terminal.type("3orders\r");
  run("clients");
  EXPECT_EQ(app.state.current_file_name, "ORDERS");
  EXPECT_TRUE(exists("ORDERS.DAT"));
}

TEST_F(FilePromptTest, NameInAFolderOpensThereAndAMissingFolderIsPathNotFound) {
  std::filesystem::create_directory(dir + "/Data");
  terminal.type("3data\\orders\r");
  run("clients");
  // The typed name is upper-cased whole, yet DATA finds the folder Data on disk.
  EXPECT_EQ(app.state.current_file_name, "DATA\\ORDERS");
  EXPECT_TRUE(exists("Data/ORDERS.DAT"));
  EXPECT_TRUE(exists("Data/ORDERS.CNT"));
  terminal.type("3nowhere\\orders\r");
  // Goes on from the menu with ORDERS still open.
  resume();
  EXPECT_EQ(text_at(25, 25, 34), "Error  76 . Press any key for menu");
}

TEST_F(FilePromptTest, EscAtTheStartUpPromptShowsTheMenuWithoutAFile) {
  terminal.type("\x1b");
  run("");
  EXPECT_EQ(text_at(2, 4, 6), "File: ");
  EXPECT_EQ(text_at(2, 74, 3), "-1 ");
}

}  // namespace
}  // namespace recordia::testing
