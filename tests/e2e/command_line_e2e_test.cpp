// The real binary's command-line manners: an unknown option or a missing word is status 2 with
// one line of error and a pointer to --help on standard error, and creates no file; --help and
// --version print to standard output; -- lets a name start with "-".
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/tmux_session.h"

namespace fs = std::filesystem;

namespace recordia::e2e {
namespace {

// What one run left behind, copied out before its folders are removed.
struct Outcome {
  int status;
  std::string out;
  std::string err;
  bool folder_empty;
};

// A file that cannot be opened gives an empty text, not an error.
std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs recordia with the arguments (shell words) in an empty folder, input from /dev/null.
Outcome run_in_empty_folder(const std::string& args) {
  // mkdtemp writes the chosen name over the X's, so this has to be an array that can be changed.
  char tmpl[] = "/tmp/recordia-cli-XXXXXX";
  const fs::path top = ::mkdtemp(tmpl);
  // The program runs one level below the captured output, so the files "out" and "err" do not
  // count when the folder is checked for being empty.
  const fs::path work = top / "work";
  fs::create_directory(work);
  // The arguments stay unquoted for the shell to split: "clients --bogus" arrives as two words.
  const std::string command = "cd '" + work.string() + "' && '" RECORDIA_BINARY "' " + args +
                              " </dev/null >'" + (top / "out").string() + "' 2>'" +
                              (top / "err").string() + "'";
  const int raw = std::system(command.c_str());
  // The status is -1 when the shell itself did not exit normally. The outputs and the folder are
  // looked at here because the next step deletes them.
  Outcome outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(top / "out"), slurp(top / "err"),
                  fs::is_empty(work)};
  fs::remove_all(top);
  return outcome;
}

TEST(CommandLineE2eTest, UsageErrorsAreStatusTwoOnStandardErrorAndCreateNoFile) {
  struct Case {
    const char* args;
    const char* first_line;
  };
  const Case cases[] = {
      {"--bogus", "recordia: unknown option '--bogus'"},
      {"-x", "recordia: unknown option '-x'"},
      {"clients --bogus", "recordia: unknown option '--bogus'"},
      {"--version=1", "recordia: option '--version' takes no argument"},
      {"--help clients", "recordia: --help takes no words, but 'clients' follows"},
  };
  for (const Case& c : cases) {
    Outcome outcome = run_in_empty_folder(c.args);
    EXPECT_EQ(outcome.status, 2) << c.args;
    // One line of error and where to read more, as GNU programs do: the error stays on the
    // screen instead of scrolling away above the whole usage.
    EXPECT_EQ(outcome.err,
              std::string(c.first_line) + "\nTry 'recordia --help' for more information.\n")
        << c.args;
    EXPECT_EQ(outcome.out, "") << c.args;
    EXPECT_TRUE(outcome.folder_empty) << c.args;
  }
}

TEST(CommandLineE2eTest, HelpAndVersionGoToStandardOutput) {
  for (const char* args : {"--help", "-h"}) {
    Outcome outcome = run_in_empty_folder(args);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.out.starts_with("Usage: recordia")) << outcome.out;
    EXPECT_NE(outcome.out.find("RECORDIA_PRINTER"), std::string::npos);
    EXPECT_EQ(outcome.err, "");
    EXPECT_TRUE(outcome.folder_empty);
  }
  for (const char* args : {"--version", "-V"}) {
    Outcome outcome = run_in_empty_folder(args);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "recordia 5.0\n");
    EXPECT_TRUE(outcome.folder_empty);
  }
}

// The helper connects input to /dev/null and output to a file, so the terminal check fails even
// with a valid name. Its status is 1, which keeps it apart from the 2 of a usage error.
TEST(CommandLineE2eTest, WithoutATerminalTheProgramEndsBeforeTouchingAFile) {
  Outcome outcome = run_in_empty_folder("clients");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "recordia: standard input and output must be a terminal\n");
  EXPECT_TRUE(outcome.folder_empty);
}

// Without the two dashes, "-odd" would be refused as an unknown option, as "-x" is above. The name
// is shown in capitals, and the file is waited for because it may appear later than the screen
// text.
TEST(CommandLineE2eTest, ANameAfterTwoDashesMayStartWithADash) {
  if (!TmuxSession::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession session;
  session.start("-- -odd");
  ASSERT_TRUE(session.wait_for("File: -ODD")) << ::testing::PrintToString(session.capture());
  EXPECT_TRUE(session.wait_until([&] { return fs::exists(session.folder() + "/-ODD.DAT"); }));
}

}  // namespace
}  // namespace recordia::e2e
