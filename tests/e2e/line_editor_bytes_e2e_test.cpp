// End-to-end test of what typing in the line editor writes to the terminal: in insert mode
// the rest of the line is moved by the terminal's insert- and delete-character operations,
// so a typed character costs at most twice what it costs in overtype, and the screen stays
// exact to the character (Backspace and Delete included), on terminals with those operations
// and on one without. The figures are printed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "e2e/tmux_session.h"

namespace recordia::e2e {
namespace {

constexpr const char* kText = "Hello World and more text here";

class LineEditorBytesE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  }
  std::uintmax_t recorded(TmuxSession& session) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(session.folder() + "/pane-output", ec);
    return ec ? 0 : size;
  }
  // Sends the keys, waits until row 4 holds the field text, then until the recorded bytes
  // stop growing; returns the bytes the program wrote for the keys.
  std::uintmax_t type(TmuxSession& session, const std::string& tmux_keys,
                      const std::string& field) {
    const std::uintmax_t before = recorded(session);
    session.keys(tmux_keys);
    EXPECT_TRUE(session.wait_until([&] {
      return session.capture()[3].find("█ " + field + " ") != std::string::npos;
    })) << "waiting for '"
        << field << "' in " << session.capture()[3];
    std::uintmax_t now = recorded(session);
    for (int quiet = 0; quiet < 3;) {
      ::usleep(50000);
      const std::uintmax_t later = recorded(session);
      quiet = later == now ? quiet + 1 : 0;
      now = later;
    }
    return now - before;
  }
};

TEST_F(LineEditorBytesE2eTest, InsertModeCostsAtMostTwiceOvertypeAndTheLineStaysExact) {
  struct Case {
    const char* term;
    bool bounded;  // the terminal can insert and delete characters
  };
  for (const Case& c :
       {Case{"tmux-256color", true}, Case{"xterm-256color", true}, Case{"vt100", false}}) {
    SCOPED_TRACE(c.term);
    TmuxSession session;
    session.open_shell();
    session.record_output(session.folder() + "/pane-output");
    session.run_in_shell("T", std::string("TERM=") + c.term);
    ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
    session.literal("1");
    ASSERT_TRUE(session.wait_for("Record No:"));
    const std::string row_before = session.capture()[3];
    session.literal(kText);
    ASSERT_TRUE(session.wait_for(kText));
    session.keys("Home");
    // The line as the editor is to show it, with the border and caption after the field
    // where they were.
    std::string field = kText;
    const std::uintmax_t overtype = type(session, "X", field = "Xello World and more text here");
    type(session, "IC", field);
    const std::uintmax_t insert = type(session, "Y", field = "XYello World and more text here");
    const std::uintmax_t insert_again =
        type(session, "Z", field = "XYZello World and more text here");
    const std::uintmax_t backspace =
        type(session, "BSpace", field = "XYello World and more text here");
    type(session, "Right", field);
    const std::uintmax_t del = type(session, "DC", field = "XYelo World and more text here");
    const std::string row = session.capture()[3];
    const std::size_t at = row_before.find("█ ") + std::string("█ ").size();
    EXPECT_EQ(row.substr(0, at), row_before.substr(0, at));
    EXPECT_EQ(row.substr(at), field + row_before.substr(at + field.size()));
    std::cout << c.term << ": overtype " << overtype << " bytes, insert " << insert << " and "
              << insert_again << ", backspace " << backspace << ", delete " << del << "\n";
    if (c.bounded) {
      EXPECT_GT(overtype, 0u);
      EXPECT_LE(insert, 2 * overtype);
      EXPECT_LE(insert_again, 2 * overtype);
    }
    // Backspace and Delete move the line too, and must write the blank they leave at its end.
    EXPECT_GT(backspace, 0u);
    EXPECT_GT(del, 0u);
  }
}

}  // namespace
}  // namespace recordia::e2e
