// End-to-end: the real program in tmux printing the demo's DENVER labels, found by a search,
// to a print queue of the test's own cupsd: one job for the run, named after the data file
// and its labels, on the sheet's paper, and its line in the print log; a queue that rejects
// jobs shows only "Error 57" on the screen and leaves the server's reason in the log.
#include <gtest/gtest.h>

#include <string>

#include "cups/cups_server.h"
#include "e2e/denver_labels.h"
#include "e2e/tmux_session.h"
#include "support/file_text.h"

namespace recordia::cups_test {
namespace {

using recordia::testing::read_file_text;

using e2e::print_denver_labels;
using e2e::TmuxSession;

TEST(CupsProgramTest, ASearchPrintRunIsOneJobOfTheQueue) {
  if (!TmuxSession::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  CupsServer server;
  if (!server.ready()) GTEST_SKIP() << "cupsd cannot run here: " << server.problem();
  TmuxSession session(true);
  const int before = server.newest_job();
  session.start("DEMO", "CUPS_SERVER=" + server.socket() +
                            " RECORDIA_PRINTER=cups:pdfq RECORDIA_LABEL_SHEET=L7160");
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
  print_denver_labels(session);
  ASSERT_TRUE(session.wait_for("Record not found...Press any key"));
  const int job = server.newest_job();
  ASSERT_EQ(job, before + 1);
  auto attributes = server.job_attributes(job);
  const std::string name = attributes["job-name"];
  EXPECT_EQ(name.rfind("DEMO: ", 0), 0u) << name;
  EXPECT_TRUE(name.ends_with(" labels")) << name;
  EXPECT_EQ(attributes["media"], "iso_a4_210x297mm");
  EXPECT_EQ(attributes["print-scaling"], "none");
  EXPECT_EQ(server.job_document(job).rfind("%PDF-", 0), 0u);
  const std::string log = read_file_text(session.folder() + "/state/recordia/print.log");
  EXPECT_NE(log.find("\tDEMO\t" + name.substr(6) + ", 1 page\tqueue pdfq, job " +
                     std::to_string(job) + "\tprinted\n"),
            std::string::npos)
      << log;
  session.literal("x");
  ASSERT_TRUE(session.wait_for("Search / Get Record"));
  session.literal("7");
  EXPECT_TRUE(session.program_ended());
}

TEST(CupsProgramTest, ARejectingQueueIsError57OnTheScreenWithTheReasonInTheLog) {
  if (!TmuxSession::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  CupsServer server;
  if (!server.ready()) GTEST_SKIP() << "cupsd cannot run here: " << server.problem();
  TmuxSession session(true);
  session.start("DEMO", "CUPS_SERVER=" + server.socket() + " RECORDIA_PRINTER=cups:closedq");
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
  print_denver_labels(session);
  ASSERT_TRUE(session.wait_for("Error  57 . Press any key for menu"));
  const std::string log = read_file_text(session.folder() + "/state/recordia/print.log");
  EXPECT_NE(log.find("\tDEMO\t"), std::string::npos) << log;
  EXPECT_NE(log.find("\tqueue closedq\terror 57: "), std::string::npos) << log;
  EXPECT_NE(log.find(kRejectReason), std::string::npos) << log;
  session.keys("Enter");
  ASSERT_TRUE(session.wait_for("Search / Get Record"));
  session.literal("7");
  EXPECT_TRUE(session.program_ended());
}

// What only the print log used to say is on the main menu too once the printout is over.
TEST(CupsProgramTest, AHeldJobAndALabelSheetARawQueueCannotUseAreSaidOnTheMainMenu) {
  if (!TmuxSession::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  CupsServer server;
  if (!server.ready()) GTEST_SKIP() << "cupsd cannot run here: " << server.problem();
  struct Case {
    const char* settings;
    const char* notice;
  };
  const Case cases[] = {
      {" RECORDIA_PRINTER=cups:stoppedq",
       "Printout held: queue stoppedq is stopped; the job waits"},
      {" RECORDIA_PRINTER=cups:rawq RECORDIA_LABEL_SHEET=L7160",
       "Queue rawq has no driver: labels printed as continuous forms, no sheet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    TmuxSession session(true);
    session.start("DEMO", "CUPS_SERVER=" + server.socket() + c.settings);
    ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
    print_denver_labels(session);
    ASSERT_TRUE(session.wait_for("Record not found...Press any key"));
    session.literal("x");
    ASSERT_TRUE(session.wait_for("Search / Get Record"));
    const bool shown = session.wait_for(c.notice);
    std::string screen;
    for (const std::string& row : session.capture()) screen += row + "\n";
    EXPECT_TRUE(shown) << screen;
    session.literal("7");
    EXPECT_TRUE(session.program_ended());
  }
}

}  // namespace
}  // namespace recordia::cups_test
