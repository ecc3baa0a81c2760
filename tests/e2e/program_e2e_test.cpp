// End-to-end tests: the real program in tmux, checked through the captured pane and the
// files it writes.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"

namespace recordia::e2e {
namespace {

// Compares the live program's screen with screens rebuilt cell by cell, and its setup file with
// the expected text. Rows are painted in code points and turned into UTF-8, 25 of them make up the
// expected main menu, and the fixture polls the pane until it matches. Several tests take that
// menu, press keys that leave it, and require the same menu again. The tests about ending the
// program start it from a shell instead, so that the shell left behind can be tried out
// afterwards.
constexpr char32_t kFull = U'\u2588';   // code 219
constexpr char32_t kLower = U'\u2584';  // code 220
constexpr char32_t kUpper = U'\u2580';  // code 223

// A screen row as the pane shows it: 80 cells, written at 1-based columns, read as UTF-8
// without trailing blanks (as tmux captures it).
class Row {
 public:
  Row() : cells_(80, U' ') {}
  // Column 1 is index 0, and each character moves one cell to the right. Later writes replace
  // earlier ones, and at() throws if the text runs past column 80.
  Row& text(int column, std::u32string_view text) {
    for (char32_t ch : text) cells_.at(static_cast<std::size_t>(column++ - 1)) = ch;
    return *this;
  }
  // Both ends are included: fill(1, 2, ch) sets the cells at index 0 and 1.
  Row& fill(int from, int to, char32_t ch) {
    for (int c = from; c <= to; ++c) cells_.at(static_cast<std::size_t>(c - 1)) = ch;
    return *this;
  }
  std::string utf8() const {
    // In a blank row nothing is found, and npos + 1 wraps to 0, which gives an empty string.
    std::u32string trimmed = cells_.substr(0, cells_.find_last_not_of(U' ') + 1);
    std::string out;
    for (char32_t cp : trimmed) {
      if (cp < 0x80) {
        out += static_cast<char>(cp);
      } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
      } else {
        // Three bytes reach up to U+FFFF, enough for the block characters: U+2588 becomes E2 96
        // 88.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
      }
    }
    return out;
  }

 private:
  std::u32string cells_;
};

std::string trim_right(std::string text) {
  // As in Row, npos + 1 wraps to 0, so a text of blanks only is erased completely.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The main menu of a data file holding no records, rows 1 to 25.
std::vector<std::string> expected_main_menu(std::u32string_view file_name) {
  std::vector<Row> rows(25);
  auto row = [&rows](int n) -> Row& { return rows[static_cast<std::size_t>(n - 1)]; };
  row(1).text(2, std::u32string(1, kFull)).fill(3, 79, kUpper).text(80, std::u32string(1, kFull));
  row(2).fill(1, 2, kFull).text(4, U"File: ").text(10, file_name);
  row(2).text(56, U"Number of records:").text(74, U" 0 ").text(80, std::u32string(1, kFull));
  row(3).fill(1, 2, kFull).fill(3, 79, kLower).text(80, std::u32string(1, kFull));
  row(4).fill(1, 79, kUpper);
  row(5).text(26, std::u32string(1, kFull)).fill(27, 53, kUpper).text(54, std::u32string(1, kFull));
  row(5).text(59, U"Sort= 5 Array=10,000");
  const char32_t* items[] = {
      U"Add Record",          U"Search / Get Record",  U"Get New File",
      U"Label/Field-Setup",   U"Toggle Screen Colors", U"Character # for Sort",
      U"Quit, Return to DOS", U"Form Feed Printer",    U"Date Flag Search"};
  for (int i = 0; i < 9; ++i) {
    Row& r = row(6 + i);
    r.fill(25, 26, kFull).text(54, std::u32string(1, kFull));
    r.text(29, std::u32string(1, static_cast<char32_t>(U'1' + i)) + U")").text(32, items[i]);
  }
  row(15).fill(25, 26, kFull).fill(27, 53, kLower).text(54, std::u32string(1, kFull));
  row(16).fill(25, 53, kUpper);
  row(23).fill(1, 80, kLower);
  row(24).fill(1, 79, kUpper);
  row(25).text(1, U" RECORDIA-PRO  Version 5.0");
  std::vector<std::string> text;
  for (const Row& r : rows) text.push_back(r.utf8());
  return text;
}

std::vector<std::string> trimmed(std::vector<std::string> rows) {
  for (std::string& r : rows) r = trim_right(r);
  return rows;
}

// The lines end in CR LF, so the text is cut at the CR; without one, the whole content is
// returned.
std::string first_line(const std::string& content) { return content.substr(0, content.find('\r')); }

class ProgramE2eTest : public ::testing::Test {
 protected:
  // A skip raised in SetUp also keeps the test body from running.
  void SetUp() override {
    if (!TmuxSession::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  }
  // Waits until the pane shows exactly the rows.
  bool shows(TmuxSession& session, const std::vector<std::string>& rows) {
    // The capture is repeated because the program draws in its own time. Comparing whole vectors
    // also requires the pane to have exactly 25 rows.
    return session.wait_until([&] { return trimmed(session.capture()) == rows; });
  }
};

TEST_F(ProgramE2eTest, MainMenuIsDrawnExactlyInItsColoursAndF1Arrives) {
  TmuxSession session;
  session.start("clients");
  const std::vector<std::string> menu = expected_main_menu(U"CLIENTS");
  ASSERT_TRUE(shows(session, menu)) << ::testing::PrintToString(session.capture());
  // Highlighted digits (15 on 0, bright white) beside items in the normal colours (7 on 0).
  std::string row6 = session.capture_with_colours()[5];
  // Index 5 is row 6, the first menu item. The colour has to change back right after the digit,
  // before the bracket.
  EXPECT_NE(row6.find("\x1b[97m1\x1b[37m)"), std::string::npos) << row6;
  EXPECT_EQ(session.pane_format("#{cursor_flag}"), "0");  // the menu hides the cursor

  session.keys("F1");
  ASSERT_TRUE(session.wait_for(" HELP "));
  session.literal("x");  // closes the help; the menu comes back as it was
  EXPECT_TRUE(shows(session, menu)) << ::testing::PrintToString(session.capture());
}

TEST_F(ProgramE2eTest, NoArgumentAsksForAFileAndEnterTwiceOpensNoname) {
  TmuxSession session;
  // A record file for the file list to show.
  { std::ofstream(session.folder() + "/OLDFILE"); }
  session.start("");
  ASSERT_TRUE(session.wait_for("Enter \\Path\\Filename or [ENTER] only to see files:"));
  EXPECT_EQ(trim_right(session.capture()[24]),
            "FILENAME MUST BE 8 CHARACTERS OR LESS. *** DO NOT *** USE A FILENAME EXTENSION");
  session.keys("Enter");
  ASSERT_TRUE(session.wait_for("Enter Filename (8 characters or less. No extension):"))
      << ::testing::PrintToString(session.capture());
  EXPECT_TRUE(session.wait_for("OLDFILE"));
  session.keys("Enter");
  EXPECT_TRUE(shows(session, expected_main_menu(U"NONAME")))
      << ::testing::PrintToString(session.capture());
  // Accepting the default name also creates the setup file that belongs to it.
  EXPECT_TRUE(std::filesystem::exists(session.folder() + "/NONAME.DAT"));
}

TEST_F(ProgramE2eTest, ToggleScreenColorsRewritesTheSetupFile) {
  TmuxSession session;
  session.start("clients");
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
  EXPECT_EQ(first_line(session.file("CLIENTS.DAT")), "7,0,15,0,15,0");
  session.literal("T");
  EXPECT_TRUE(session.wait_until([&] {
    return first_line(session.file("CLIENTS.DAT")) == "7,0,15,0,7,0";
  })) << session.file("CLIENTS.DAT");
}

TEST_F(ProgramE2eTest, MissingSetupFilesEndInErrorFiftyThree) {
  if (std::filesystem::exists(RECORDIA_INSTALLED_DATA_DIR "/RCPR.DAT"))
    GTEST_SKIP() << "an installed RCPR.DAT would be found";
  TmuxSession session;
  // This and the next steps close off the places where a setup file could be found: the working
  // folder, the source tree and the configured data folder. They must all come before the start.
  std::filesystem::remove(session.folder() + "/RCPR.DAT");
  std::filesystem::create_directory(session.folder() + "/empty");
  // A copy of the program outside its build folder, which does not look in the source tree.
  std::filesystem::create_directory(session.folder() + "/bin");
  // copy_file carries the permissions over as well, so the copy can be executed.
  std::filesystem::copy_file(RECORDIA_BINARY, session.folder() + "/bin/recordia");
  session.use_binary(session.folder() + "/bin/recordia");
  session.start("clients", "RECORDIA_DATA_DIR=" + session.folder() + "/empty");
  ASSERT_TRUE(session.wait_for("Error  53 . Press any key for menu"))
      << ::testing::PrintToString(session.capture());
  // The full comparison also fixes the position: 24 blanks, so the message starts in column 25 of
  // the bottom row.
  EXPECT_EQ(session.capture()[24], std::string(24, ' ') + "Error  53 . Press any key for menu");
  session.literal("x");
  EXPECT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
}

TEST_F(ProgramE2eTest, CommandShellHandsOverTheTerminalAndTheMenuComesBack) {
  TmuxSession session;
  // A fixed shell and prompt keep the test independent of the user's own settings.
  session.start("clients", "SHELL=/bin/sh PS1='$ '");
  const std::vector<std::string> menu = expected_main_menu(U"CLIENTS");
  ASSERT_TRUE(shows(session, menu));
  session.keys("M-x");
  ASSERT_TRUE(session.wait_for("EXIT to return (IN THIS DIRECTORY)"))
      << ::testing::PrintToString(session.capture());
  // The command shell must run on the normal screen; the program's alternate screen is expected
  // back after exit.
  EXPECT_EQ(session.pane_format("#{alternate_on}"), "0");
  // The quotes make the typed line differ from its result: the echoed keys read in-"shell", so
  // in-shell can only appear once the shell has run the command.
  session.literal("echo in-\"shell\"");
  session.keys("Enter");
  ASSERT_TRUE(session.wait_for("in-shell")) << ::testing::PrintToString(session.capture());
  session.literal("exit");
  session.keys("Enter");
  EXPECT_TRUE(shows(session, menu)) << ::testing::PrintToString(session.capture());
  EXPECT_EQ(session.pane_format("#{alternate_on}"), "1");
}

// After the program, the shell it ran from works as before: cursor shown, normal screen,
// typed text echoed and lines ended by Enter.
void expect_terminal_restored(TmuxSession& session) {
  EXPECT_EQ(session.pane_format("#{alternate_on}"), "0");
  EXPECT_EQ(session.pane_format("#{cursor_flag}"), "1");
  // Quoted for the same reason as in the command shell test: typed-back appears only if the
  // command line was really executed.
  session.literal("echo typed-\"back\"");
  session.keys("Enter");
  EXPECT_TRUE(session.wait_for("typed-back")) << ::testing::PrintToString(session.capture());
  for (const std::string& row : session.capture())
    EXPECT_EQ(row.find("RECORDIA-PRO"), std::string::npos) << row;
}

TEST_F(ProgramE2eTest, QuitEndsTheProgramAndRestoresTheTerminal) {
  TmuxSession session;
  session.start_in_shell("clients");
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
  session.literal("7");
  // The number at the end is the program's exit status, here 0 for a normal Quit.
  ASSERT_TRUE(session.wait_for("program-ended-0")) << ::testing::PrintToString(session.capture());
  expect_terminal_restored(session);
}

TEST_F(ProgramE2eTest, TerminateSignalRestoresTheTerminal) {
  TmuxSession session;
  session.start_in_shell("clients");
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
  int pid = session.program_pid();
  // The pid must be positive before kill() is called: 0 would signal the test's own process group,
  // and a negative number other groups or processes.
  ASSERT_GT(pid, 0);
  ::kill(pid, SIGTERM);
  // A shell reports death by a signal as 128 plus its number: SIGTERM is 15, which gives 143.
  ASSERT_TRUE(session.wait_for("program-ended-143")) << ::testing::PrintToString(session.capture());
  expect_terminal_restored(session);
}

TEST_F(ProgramE2eTest, CrashRestoresTheTerminal) {
  TmuxSession session;
  session.start_in_shell("clients");
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
  int pid = session.program_pid();
  ASSERT_GT(pid, 0);
  ::kill(pid, SIGSEGV);
  // SIGSEGV is 11, so 128 + 11 = 139: the crash must still show in the status although the
  // terminal has been restored.
  ASSERT_TRUE(session.wait_for("program-ended-139")) << ::testing::PrintToString(session.capture());
  expect_terminal_restored(session);
}

}  // namespace
}  // namespace recordia::e2e
