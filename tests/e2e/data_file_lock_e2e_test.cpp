// End-to-end: two real programs in two tmux sessions on one folder take turns adding records
// to one data file. While one has it, the other is told it is in use and keeps away; every
// added record ends up in the file, also when the program that had it was killed.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "e2e/tmux_session.h"

namespace recordia::e2e {
namespace {

std::string field(const std::string& text) { return text + std::string(50 - text.size(), ' '); }

// At the main menu: Add Record, one line typed, saved, back to the main menu.
void add_record(TmuxSession& program, const std::string& text, const std::string& count_after) {
  program.literal("1");
  ASSERT_TRUE(program.wait_for("Edit line then press [ENTER] or [DN ARROW]"));
  program.literal(text);
  program.keys("Enter Enter Enter Enter Enter Enter");
  ASSERT_TRUE(program.wait_for("[S] Save Record")) << ::testing::PrintToString(program.capture());
  program.literal("S");
  ASSERT_TRUE(program.wait_until([&] { return program.file("CARDS.CNT") == count_after; }))
      << program.file("CARDS.CNT");
  ASSERT_TRUE(program.wait_for("[N] New  Record"));
  program.keys("Escape");
  ASSERT_TRUE(program.wait_for("RECORDIA-PRO  Version"));
}

// At the main menu: Get New File with the name.
void get_new_file(TmuxSession& program, const std::string& name) {
  program.literal("3");
  ASSERT_TRUE(program.wait_for("Enter \\Path\\Filename"));
  program.literal(name);
  program.keys("Enter");
}

TEST(DataFileLockE2eTest, TwoProgramsTakeTurnsAndNoRecordIsLost) {
  if (!TmuxSession::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession first;
  TmuxSession second(TmuxSession::SameFolderAs{first});
  first.start("cards");
  ASSERT_TRUE(first.wait_for("File: CARDS"));

  // The second program is kept out at start-up and comes up with no file.
  second.start("cards");
  ASSERT_TRUE(second.wait_for("Data file CARDS is in use by another program. Press any key"))
      << ::testing::PrintToString(second.capture());
  second.literal(" ");
  ASSERT_TRUE(second.wait_for("RECORDIA-PRO  Version"));
  const std::string menu_row = second.capture()[1];
  ASSERT_NE(menu_row.find("File: "), std::string::npos) << menu_row;
  EXPECT_EQ(menu_row.substr(menu_row.find("File: ") + 6, 10), std::string(10, ' ')) << menu_row;

  add_record(first, "FIRST 1", "2\r\n");
  // Still in use: Get New File in the second program is refused too.
  get_new_file(second, "cards");
  ASSERT_TRUE(second.wait_for("is in use by another program"));
  second.literal(" ");
  ASSERT_TRUE(second.wait_for("RECORDIA-PRO  Version"));

  // The first program moves to another data file; the second takes its turn.
  get_new_file(first, "other");
  ASSERT_TRUE(first.wait_for("File: OTHER"));
  get_new_file(second, "cards");
  ASSERT_TRUE(second.wait_for("File: CARDS"));
  add_record(second, "SECOND 2", "3\r\n");
  add_record(second, "SECOND 3", "4\r\n");
  // The second program is killed while it has the data file: the kernel lets the lock go.
  const int pid = second.program_pid();
  ASSERT_GT(pid, 0);
  ::kill(pid, SIGKILL);
  ASSERT_TRUE(second.program_ended());

  get_new_file(first, "cards");
  ASSERT_TRUE(first.wait_for("File: CARDS"));
  add_record(first, "FIRST 4", "5\r\n");
  first.literal("7");
  ASSERT_TRUE(first.program_ended());

  const std::string empty = "\xFF" + std::string(49, ' ');
  std::string expected;
  for (const char* text : {"FIRST 1", "SECOND 2", "SECOND 3", "FIRST 4"})
    expected += field(text) + empty + empty + empty + empty + empty;
  EXPECT_EQ(first.file("CARDS"), expected);
  EXPECT_EQ(first.file("CARDS.CNT"), "5\r\n");
}

}  // namespace
}  // namespace recordia::e2e
