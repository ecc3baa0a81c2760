// End-to-end tests of the terminal manners: the bytes the program writes (captured with tmux
// pipe-pane) ask xterm for Esc before Alt keys, hold no UTF-8 under a locale without it, and
// a terminal without an alternate screen is left cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/tmux_session.h"

namespace recordia::e2e {
namespace {

constexpr const char* kMetaSendsEscapeOn = "\x1b[?1036h";
constexpr const char* kMetaSendsEscapeOff = "\x1b[?1036l";

class TerminalE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  }
  // Runs the program on CLIENTS in a shell with the environment, recording what it writes,
  // until its main menu is up. Returns false when it did not come up.
  bool start_recorded(TmuxSession& session, const std::string& env) {
    session.open_shell();
    output = session.folder() + "/pane-output";
    session.record_output(output);
    session.run_in_shell("clients", env);
    return session.wait_for("RECORDIA-PRO  Version");
  }
  // Quits with 7 and waits for the shell's line, on the screen and in the recorded bytes.
  bool quit(TmuxSession& session) {
    session.literal("7");
    return session.wait_for("program-ended-0") && session.wait_until([&] {
      return session.file("pane-output").find("program-ended-0") != std::string::npos;
    });
  }
  std::string output;  // the file in the session's folder
};

TEST_F(TerminalE2eTest, XtermIsAskedForEscBeforeAltKeysAndItIsUndoneAtTheEnd) {
  TmuxSession session;
  ASSERT_TRUE(start_recorded(session, "TERM=xterm-256color"))
      << ::testing::PrintToString(session.capture());
  // Alt-X (sent as Esc x) reaches the command shell.
  session.keys("M-x");
  ASSERT_TRUE(session.wait_for("EXIT to return (IN THIS DIRECTORY)"));
  session.literal("exit");
  session.keys("Enter");
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
  ASSERT_TRUE(quit(session));
  const std::string bytes = session.file("pane-output");
  const std::size_t on = bytes.find(kMetaSendsEscapeOn);
  ASSERT_NE(on, std::string::npos);
  // Off for the command shell, on again after it, off at the end.
  const std::size_t off = bytes.find(kMetaSendsEscapeOff, on);
  ASSERT_NE(off, std::string::npos);
  const std::size_t on_again = bytes.find(kMetaSendsEscapeOn, off);
  ASSERT_NE(on_again, std::string::npos);
  EXPECT_NE(bytes.find(kMetaSendsEscapeOff, on_again), std::string::npos);
}

TEST_F(TerminalE2eTest, OtherTerminalsAreNotSentTheXtermSequence) {
  TmuxSession session;
  ASSERT_TRUE(start_recorded(session, "TERM=tmux-256color"));
  ASSERT_TRUE(quit(session));
  EXPECT_EQ(session.file("pane-output").find("\x1b[?1036"), std::string::npos);
}

TEST_F(TerminalE2eTest, WithoutUtf8NoByteAbove127AndBoxesInTheAlternateCharacterSet) {
  TmuxSession session;
  ASSERT_TRUE(start_recorded(session, "TERM=xterm-256color LC_ALL=C"))
      << ::testing::PrintToString(session.capture());
  // The main menu's frame: row 1 is a block (no solid block in xterm's acsc: its checker
  // board), 78 upper half blocks (the top scan line) and a block, all in the alternate set
  // (tmux marks it with SO in a capture with attributes).
  ASSERT_TRUE(session.wait_until([&] {
    return session.capture()[0] == " a" + std::string(77, 'o') + "a";
  })) << ::testing::PrintToString(session.capture());
  EXPECT_NE(session.capture_with_colours()[0].find("\x0e"
                                                   "a" +
                                                   std::string(77, 'o') + "a"),
            std::string::npos)
      << ::testing::PrintToString(session.capture_with_colours()[0]);
  EXPECT_EQ(session.capture()[1].substr(0, 17), "aa File: CLIENTS ");
  ASSERT_TRUE(quit(session));
  const std::string bytes = session.file("pane-output");
  EXPECT_NE(bytes.find("\x1b(0"), std::string::npos);  // the alternate set was chosen
  EXPECT_TRUE(std::none_of(bytes.begin(), bytes.end(),
                           [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; }));
}

TEST_F(TerminalE2eTest, TypedBytesOfASingleByteLocaleAreItsCharacters) {
  TmuxSession session;
  const std::string locales = session.folder() + "/locales";
  // localedef writes into an existing folder; it may end with status 1 for mere warnings.
  std::filesystem::create_directory(locales);
  const std::string make =
      "localedef -i en_US -f ISO-8859-1 '" + locales + "/en_US.ISO-8859-1' >/dev/null 2>&1";
  [[maybe_unused]] const int made = std::system(make.c_str());
  if (!std::filesystem::exists(locales + "/en_US.ISO-8859-1/LC_CTYPE"))
    GTEST_SKIP() << "localedef cannot make a Latin-1 locale";
  session.start("", "LOCPATH=" + locales + " LC_ALL=en_US.ISO-8859-1 TERM=xterm-256color");
  ASSERT_TRUE(session.wait_for("Enter \\Path\\Filename"))
      << ::testing::PrintToString(session.capture());
  session.bytes("caf\xE9\r");  // e acute in ISO 8859-1
  // The name is CAF and code page 437's capital E acute (144), shown as its look-alike E.
  ASSERT_TRUE(session.wait_for("File: CAFE")) << ::testing::PrintToString(session.capture());
  EXPECT_TRUE(session.wait_until(
      [&] { return std::filesystem::exists(session.folder() + "/CAF\x90.DAT"); }));
}

TEST_F(TerminalE2eTest, UnderTmuxAnEightBitAltKeyIsToldOnRow25AndNotTyped) {
  TmuxSession session;
  session.start("clients", "TERM=tmux-256color LC_ALL=C.UTF-8");
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
  session.literal("1");
  ASSERT_TRUE(session.wait_for("Record No: 1"));
  session.literal("ACME");
  session.bytes("\xE4");  // Alt-D from an xterm that sets the eighth bit
  const std::string notice = "Alt came as an 8-bit character: set metaSendsEscape";
  ASSERT_TRUE(session.wait_until([&] {
    return session.capture()[24].find(notice) != std::string::npos;
  })) << ::testing::PrintToString(session.capture());
  session.literal("X");
  EXPECT_TRUE(session.wait_until([&] {
    const std::vector<std::string> rows = session.capture();
    return rows[3].find("ACMEX ") != std::string::npos &&
           rows[24].find(notice) == std::string::npos;
  })) << ::testing::PrintToString(session.capture());
}

TEST_F(TerminalE2eTest, WithUtf8TheBoxesAreUnicode) {
  TmuxSession session;
  ASSERT_TRUE(start_recorded(session, "TERM=xterm-256color LC_ALL=C.UTF-8"));
  EXPECT_TRUE(session.wait_until([&] {
    return session.capture()[0].starts_with(" \u2588\u2580\u2580");
  })) << ::testing::PrintToString(session.capture());
  ASSERT_TRUE(quit(session));
  EXPECT_EQ(session.file("pane-output").find("\x1b(0"), std::string::npos);
}

TEST_F(TerminalE2eTest, WithoutAnAlternateScreenQuitLeavesTheScreenClearedFromTheTop) {
  TmuxSession session;
  ASSERT_TRUE(start_recorded(session, "TERM=vt100"));
  ASSERT_TRUE(quit(session));
  // The shell's next line is the top row of a cleared screen.
  std::vector<std::string> rows = session.capture();
  EXPECT_EQ(rows[0], "program-ended-0") << ::testing::PrintToString(rows);
  for (const std::string& row : rows) EXPECT_EQ(row.find("RECORDIA"), std::string::npos) << row;
}

}  // namespace
}  // namespace recordia::e2e
