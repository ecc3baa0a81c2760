// End-to-end: the real program printing the demo's DENVER labels to pdf:LABELS.pdf while it
// runs, a label through pdf|COMMAND and through a failing |false, and the command-line modes
// --pdf, --sheets and --sheet-test.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/denver_labels.h"
#include "e2e/tmux_session.h"
#include "support/command_output.h"

namespace recordia::e2e {
namespace {

// Drives the real binary through its print destinations and checks what comes out. Three tests run
// it interactively in a tmux session, start the shared label run and then look at the PDF or at
// the screen; the last one needs no tmux and calls the command-line modes directly. The two
// helpers here serve it, one giving a command's output and the other its exit status. Steps within
// a test build on the files and saved state of earlier steps, so their order matters.
std::string output_of(const std::string& command) { return testing::command_output(command); }

// The redirection is appended to the text, so it covers one simple command, which is what the
// callers pass. A shell that did not exit normally gives -1, a value no exit status can have.
int status_of(const std::string& command) {
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PdfPrinterE2eTest, ASearchPrintRunBecomesOnePdfWhileTheProgramRuns) {
  if (!TmuxSession::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession session(true);
  session.start("DEMO", "RECORDIA_PRINTER=pdf:LABELS.pdf");
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
  print_denver_labels(session);
  ASSERT_TRUE(session.wait_for("Record not found...Press any key"));
  // The name asked for, LABELS.pdf, gets a job number before its extension.
  const std::string pdf = session.folder() + "/LABELS-0001.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));  // before the key, before Quit
  const std::string text = output_of("pdftotext -layout " + pdf + " -");
  // These are the first, second and last of the six matches, so finding them together shows that
  // the whole run went into one file.
  for (const char* name : {"Osgood Fairweather", "Tobias Wrenfield", "Rupert Langley"})
    EXPECT_NE(text.find(name), std::string::npos) << name;
  session.literal("x");
  ASSERT_TRUE(session.wait_for("Search / Get Record"));
  session.literal("7");
  EXPECT_TRUE(session.program_ended());
  // Quitting must not turn into a second, empty print job.
  EXPECT_FALSE(std::filesystem::exists(session.folder() + "/LABELS-0002.pdf"));
}

TEST(PdfPrinterE2eTest, LabelsOfASearchGoOnALabelSheetFromTheStartCell) {
  if (!TmuxSession::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession session(true);
  // The value names the sheet and, after the @, the cell for the first label.
  session.start("DEMO", "RECORDIA_PRINTER=pdf:LABELS.pdf RECORDIA_LABEL_SHEET=5160@2");
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
  print_denver_labels(session);
  ASSERT_TRUE(session.wait_for("Record not found...Press any key"));
  const std::string pdf = session.folder() + "/LABELS-0001.pdf";
  // Six labels from cell 2 end at cell 7 of 30, so one page has to be enough.
  EXPECT_NE(output_of("pdfinfo " + pdf).find("Pages:           1"), std::string::npos);
  // The first DENVER card, Osgood Fairweather, in cell 2: 2.9375 to 5.5625 inches across,
  // 0.5 to 1.5 down (in points, from the top-left corner).
  const std::string words = output_of("pdftotext -bbox " + pdf + " -");
  // The angle brackets tie the match to the complete text of one word element; searching backwards
  // from there finds that element's own opening tag, which holds its coordinates.
  const std::size_t at = words.find(">Osgood<");
  ASSERT_NE(at, std::string::npos) << words;
  const std::size_t tag = words.rfind("<word", at);
  double x = 0, y = 0;
  ASSERT_EQ(std::sscanf(words.c_str() + tag, "<word xMin=\"%lf\" yMin=\"%lf\"", &x, &y), 2);
  // The bounds in points are 211.5 to 400.5 across and 36 to 108 down. Only the word's top-left
  // corner is compared.
  EXPECT_GT(x, 2.9375 * 72);
  EXPECT_LT(x, 5.5625 * 72);
  EXPECT_GT(y, 0.5 * 72);
  EXPECT_LT(y, 1.5 * 72);
  session.literal("x");
  ASSERT_TRUE(session.wait_for("Search / Get Record"));
  session.literal("7");
  // The position is then asked of a separate process, so it has to come from the state saved in
  // the session's folder.
  EXPECT_TRUE(session.program_ended());
  // The six DENVER labels took cells 2 to 7: the next run goes on at cell 8.
  EXPECT_EQ(output_of("XDG_STATE_HOME=" + session.folder() + "/state " + RECORDIA_BINARY +
                      " --sheet-position 5160"),
            "Label sheet 5160: the next label goes to cell 8 of 30\n");
}

TEST(PdfPrinterE2eTest, AFailingPrintCommandIsErrorFiftySevenAndTheProgramGoesOn) {
  if (!TmuxSession::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession session(true);
  // The inner quotes keep a shell from taking the | as a pipe of its own.
  session.start("DEMO", "RECORDIA_PRINTER='|false'");
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
  print_denver_labels(session);
  // The end of the run reports the failed job, in place of the end screen.
  ASSERT_TRUE(session.wait_for("Error  57 . Press any key for menu"));
  // Any key leaves the error screen; reaching the menu and quitting normally shows that the failed
  // job did not end the program.
  session.literal("x");
  ASSERT_TRUE(session.wait_for("Search / Get Record"));
  session.literal("7");
  EXPECT_TRUE(session.program_ended());
}

TEST(PdfPrinterE2eTest, TheCommandLineModes) {
  const std::string program = RECORDIA_BINARY;
  char tmpl[] = "/tmp/recordia-e2e-pdf-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  {
    FILE* stream = std::fopen((dir + "/LPT1.PRN").c_str(), "wb");
    std::fputs(
        "\x1b"
        "EREPORT OF THE DAY\x1b"
        "F\r\n\x1br\x01"
        "IN MAGENTA\x1br\x00\r\n",
        stream);
    std::fclose(stream);
  }
  EXPECT_EQ(status_of(program + " --pdf " + dir + "/LPT1.PRN " + dir + "/out.pdf"), 0);
  EXPECT_NE(output_of("pdftotext " + dir + "/out.pdf -").find("REPORT OF THE DAY"),
            std::string::npos);
  EXPECT_NE(status_of(program + " --pdf " + dir + "/none.prn " + dir + "/x.pdf"), 0);
  EXPECT_NE(status_of(program + " --pdf " + dir + "/LPT1.PRN"), 0);
  EXPECT_NE(output_of(program + " --sheets").find("L7651"), std::string::npos);
  const std::string state = "XDG_STATE_HOME=" + dir + "/state ";
  EXPECT_EQ(output_of(state + program + " --sheet-position l7163"),
            "Label sheet L7163: the next label goes to cell 1 of 14\n");
  EXPECT_EQ(output_of(state + program + " --sheet-position L7163 9"),
            "Label sheet L7163: the next label goes to cell 9 of 14\n");
  EXPECT_EQ(output_of("cat " + dir + "/state/recordia/sheet-positions"), "L7163 9\n");
  EXPECT_NE(status_of(state + program + " --sheet-position L7163 15"), 0);
  EXPECT_NE(output_of(state + program + " --sheet-position 9999 2>&1").find("unknown label sheet"),
            std::string::npos);
  EXPECT_EQ(output_of(state + program + " --sheet-position L7163"),
            "Label sheet L7163: the next label goes to cell 9 of 14\n");
  EXPECT_EQ(status_of(program + " --sheet-test 5160 " + dir + "/test.pdf"), 0);
  EXPECT_NE(output_of("pdftotext " + dir + "/test.pdf -").find("30"), std::string::npos);
  EXPECT_NE(output_of(program + " --sheet-test 9999 " + dir + "/t.pdf 2>&1").find("5160, 5161"),
            std::string::npos);
  EXPECT_NE(
      output_of("RECORDIA_LABEL_SHEET=nope " + program + " DEMO 2>&1").find("unknown label sheet"),
      std::string::npos);
  // A paper or margin not understood stops the program before its screen, as --pdf does.
  EXPECT_EQ(output_of("cd " + dir + " && RECORDIA_PAPER=a5 " + program + " DEMO 2>&1; echo $?"),
            "recordia: RECORDIA_PAPER='a5' is not a paper: a4, letter or legal\n2\n");
  EXPECT_NE(
      status_of("RECORDIA_MARGIN=5 " + program + " --pdf " + dir + "/LPT1.PRN " + dir + "/m.pdf"),
      0);
  EXPECT_FALSE(std::filesystem::exists(dir + "/m.pdf"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/DEMO"));
  // --pdf draws on the paper asked for.
  EXPECT_EQ(
      status_of("RECORDIA_PAPER=a4 " + program + " --pdf " + dir + "/LPT1.PRN " + dir + "/a4.pdf"),
      0);
  EXPECT_NE(output_of("pdfinfo " + dir + "/a4.pdf").find("595.276 x 841.89 pts (A4)"),
            std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace recordia::e2e
