// End-to-end: the print log of the real program. A print command that fails shows only its
// error number on the screen, as always, and its own words go to the print log (they were
// thrown away); --print-test tells on the terminal where its page went or why not.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "e2e/denver_labels.h"
#include "e2e/tmux_session.h"
#include "support/command_output.h"
#include "support/file_text.h"

namespace recordia::e2e {
namespace {

using recordia::testing::read_file_text;

constexpr const char* kRefusal = "lp: Error - Destination Shed is not accepting jobs.";

TEST(PrintLogE2eTest, AFailingCommandShowsItsNumberAndLeavesItsOwnWordsInTheLog) {
  if (!TmuxSession::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession session(true);
  session.start("DEMO", std::string("RECORDIA_PRINTER='|cat >/dev/null; echo \"") + kRefusal +
                            "\" >&2; exit 1'");
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
  session.literal("8");
  ASSERT_TRUE(session.wait_for("1) Form Feed 66 Lines"));
  session.literal("1");
  ASSERT_TRUE(session.wait_for("Error  57 . Press any key for menu"));
  const std::string log = read_file_text(session.folder() + "/state/recordia/print.log");
  EXPECT_NE(log.find("\tDEMO\tform feed, 1 page\tcommand 'cat >/dev/null; echo \"" +
                     std::string(kRefusal) + "\" >&2; exit 1'\terror 57: " + kRefusal + "\n"),
            std::string::npos)
      << log;
  // The screen's error line stays as it was: the number only.
  bool reason_on_screen = false;
  for (const std::string& row : session.capture())
    reason_on_screen = reason_on_screen || row.find("Shed") != std::string::npos;
  EXPECT_FALSE(reason_on_screen);
  session.literal("x");
  ASSERT_TRUE(session.wait_for("Search / Get Record"));
  session.literal("7");
  EXPECT_TRUE(session.program_ended());
}

// A named pipe where the print log goes holds no printout up (the log is refused at once),
// and the main menu says why the log was not written.
TEST(PrintLogE2eTest, ANamedPipeForThePrintLogIsRefusedAtOnceAndSaidOnTheMainMenu) {
  if (!TmuxSession::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession session(true);
  const std::string folder = session.folder() + "/state/recordia";
  ASSERT_EQ(std::system(("mkdir -p '" + folder + "' && mkfifo '" + folder + "/print.log'").c_str()),
            0);
  session.start("DEMO");
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
  print_denver_labels(session);
  ASSERT_TRUE(session.wait_for("Record not found...Press any key"));
  EXPECT_FALSE(read_file_text(session.folder() + "/LPT1.PRN").empty());
  session.literal("x");
  ASSERT_TRUE(session.wait_for("Search / Get Record"));
  EXPECT_TRUE(session.wait_for("The print log was not written: "));
  EXPECT_TRUE(session.wait_for("is a named pipe, not a file"));
  session.literal("7");
  EXPECT_TRUE(session.program_ended());
}

// Runs the command in the folder; its output (standard output and errors) and exit status.
std::string run(const std::string& folder, const std::string& command, int* status) {
  return testing::command_output("cd '" + folder + "' && " + command + " 2>&1", status);
}

TEST(PrintLogE2eTest, PrintTestSaysWhereThePageWentOrWhyNot) {
  TmuxSession session(false);  // only its scratch folder
  const std::string env = "XDG_STATE_HOME='" + session.folder() + "/state' ";
  int status = 0;
  std::string out = run(session.folder(), env + "'" RECORDIA_BINARY "' --print-test", &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out,
            "Printing a test page to RECORDIA_PRINTER=LPT1.PRN\n"
            "Printed: file " +
                session.folder() +
                "/LPT1.PRN (test page, 1 page)\n"
                "Logged in " +
                session.folder() + "/state/recordia/print.log\n");
  const std::string page = read_file_text(session.folder() + "/LPT1.PRN");
  EXPECT_EQ(page.rfind("RECORDIA-PRO printer test page\r\nPrinted to: LPT1.PRN\r\n", 0), 0u);
  EXPECT_EQ(std::count(page.begin(), page.end(), '\n'), 66);

  out = run(session.folder(),
            env + "RECORDIA_PRINTER='|cat >/dev/null; echo \"" + kRefusal + "\" >&2; exit 1' '" +
                RECORDIA_BINARY "' --print-test",
            &status);
  EXPECT_EQ(status, 1) << out;
  EXPECT_NE(out.find("Not printed: Error 57, printer input/output fault: command 'cat"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(std::string("The destination's reason: ") + kRefusal + "\n"),
            std::string::npos)
      << out;

  out = run(session.folder(), env + "RECORDIA_PRINTER='|' '" RECORDIA_BINARY "' --print-test",
            &status);
  EXPECT_EQ(status, 2) << out;
  EXPECT_EQ(out, "recordia: RECORDIA_PRINTER='|' needs a command, for example |lp -o raw\n");
}

// The real program's printer, on the screens and in --print-test, never writes into a file of
// a data file: error 64, and the file keeps its bytes.
TEST(PrintLogE2eTest, ThePrinterNeverWritesAFileOfADataFile) {
  if (!TmuxSession::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession session(true);
  const std::string count = session.file("DEMO.CNT");
  session.start("DEMO", "RECORDIA_PRINTER=DEMO.CNT");
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
  session.literal("8");
  ASSERT_TRUE(session.wait_for("6) Form Feed  1 line"));
  session.literal("6");
  ASSERT_TRUE(session.wait_for("Error  64 . Press any key for menu"));
  session.literal("x");
  ASSERT_TRUE(session.wait_for("Search / Get Record"));
  session.literal("7");
  EXPECT_TRUE(session.program_ended());
  EXPECT_EQ(session.file("DEMO.CNT"), count);

  const std::string fields = session.file("DEMO.FLD");
  int status = 0;
  const std::string out =
      run(session.folder(),
          "XDG_STATE_HOME='" + session.folder() +
              "/state' RECORDIA_PRINTER=DEMO.FLD '" RECORDIA_BINARY "' --print-test",
          &status);
  EXPECT_EQ(status, 1) << out;
  EXPECT_NE(out.find("Not printed: Error 64"), std::string::npos) << out;
  EXPECT_EQ(session.file("DEMO.FLD"), fields);
}

}  // namespace
}  // namespace recordia::e2e
