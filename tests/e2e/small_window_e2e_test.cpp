// End-to-end tests of a window too small for the screen: it says its size and what to do, no
// key typed meanwhile acts, the program goes on where it was once the window fits, and Ctrl-C
// ends it there leaving every file as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "e2e/tmux_session.h"

namespace recordia::e2e {
namespace {

const char* const kDemoFiles[] = {"DEMO", "DEMO.DAT", "DEMO.FLD", "DEMO.CNT"};

std::map<std::string, std::string> demo_files(const TmuxSession& session) {
  std::map<std::string, std::string> files;
  for (const char* name : kDemoFiles) files[name] = session.file(name);
  return files;
}

// The non-blank rows of the pane joined by blanks.
std::string joined_text(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) {
    const std::size_t end = row.find_last_not_of(' ');
    if (end == std::string::npos) continue;
    if (!text.empty()) text += ' ';
    text += row.substr(0, end + 1);
  }
  return text;
}

std::string message(int columns, int rows) {
  return "The window is " + std::to_string(columns) + " x " + std::to_string(rows) +
         "; RECORDIA-PRO needs 80 x 25. Enlarge the window, or press Ctrl-C to quit.";
}

class SmallWindowE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  }
  // Waits until the pane shows exactly the message for its size, each line within its width.
  static bool shows_message(TmuxSession& session, int columns, int rows) {
    return session.wait_until([&] {
      const std::vector<std::string> pane = session.capture();
      for (const std::string& row : pane)
        if (row.size() > static_cast<std::size_t>(columns)) return false;
      return joined_text(pane) == message(columns, rows);
    });
  }
  // The keys that delete record 1 of the demo file at full size: Search / Get Record, exact
  // record number, 1, Enter, DD; then Esc to the menu and Quit.
  static void type_delete_record_1_and_quit(TmuxSession& session) {
    for (const char* key : {"2", "3", "1"}) session.literal(key);
    session.keys("Enter");
    session.literal("D");
    session.literal("D");
    session.keys("Escape");
    // After the escape delay, so that it is not read as Alt-7.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    session.literal("7");
  }
};

TEST_F(SmallWindowE2eTest, KeysInASmallWindowChangeNothingAndTheProgramGoesOnWhereItWas) {
  struct Size {
    int columns, rows;
  };
  for (const Size size : {Size{80, 24}, Size{70, 20}}) {
    SCOPED_TRACE(std::to_string(size.columns) + " x " + std::to_string(size.rows));
    TmuxSession session(/*copy_demo=*/true);
    const auto files_before = demo_files(session);
    session.start("demo");
    ASSERT_TRUE(session.wait_for("Number of records: 30"));
    // Where the program is: the search pop-up over the main menu.
    session.literal("2");
    ASSERT_TRUE(session.wait_for("3) Get exact record #"));
    const std::vector<std::string> before = session.capture();

    session.resize(size.columns, size.rows);
    ASSERT_TRUE(shows_message(session, size.columns, size.rows))
        << ::testing::PrintToString(session.capture());
    type_delete_record_1_and_quit(session);
    // A resize after the keys, to another size too small: the message follows the size, and
    // the keys, which reached the program before it, have been read by then.
    session.resize(size.columns - 1, size.rows);
    EXPECT_TRUE(shows_message(session, size.columns - 1, size.rows))
        << ::testing::PrintToString(session.capture());
    // Time for keys carried out to change the files.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(demo_files(session), files_before);
    EXPECT_FALSE(session.program_ended(std::chrono::milliseconds(0)));

    session.resize(80, 25);
    EXPECT_TRUE(session.wait_until([&] { return session.capture() == before; }))
        << ::testing::PrintToString(session.capture());
    // The keys act again: the same keys now delete record 1.
    for (const char* key : {"3", "1"}) session.literal(key);
    session.keys("Enter");
    ASSERT_TRUE(session.wait_for("Record No: 1"));
    session.literal("D");
    session.literal("D");
    EXPECT_TRUE(
        session.wait_until([&] { return session.file("DEMO") != files_before.at("DEMO"); }));
  }
}

TEST_F(SmallWindowE2eTest, CtrlCInASmallWindowQuitsLeavingEveryFileAsItWas) {
  TmuxSession session(/*copy_demo=*/true);
  const auto files_before = demo_files(session);
  session.start_in_shell("demo");
  ASSERT_TRUE(session.wait_for("Number of records: 30"));
  // A record half typed in: Add Record and a name.
  session.literal("1");
  ASSERT_TRUE(session.wait_for("Record No: 31"));
  session.literal("Somebody New");
  session.resize(70, 20);
  ASSERT_TRUE(shows_message(session, 70, 20)) << ::testing::PrintToString(session.capture());
  session.keys("C-c");
  ASSERT_TRUE(session.wait_for("program-ended-0")) << ::testing::PrintToString(session.capture());
  EXPECT_EQ(session.pane_format("#{alternate_on}"), "0");
  EXPECT_EQ(demo_files(session), files_before);
}

}  // namespace
}  // namespace recordia::e2e
