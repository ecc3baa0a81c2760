// A print server that takes the connection and never answers, and one that refuses it: every
// wait ends by its time-out (error 24) or by a key, and what is said of it is true (no
// "Success" for a failure, no "Host is down" for a refused connection). Needs no cupsd.
#include "cups/silent_server.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "e2e/denver_labels.h"
#include "e2e/tmux_session.h"
#include "pdf/paper.h"
#include "platform/jumps.h"
#include "platform/printer_wait.h"
#include "printers/cups_printer_sink.h"
#include "printers/logged_printer_sink.h"
#include "support/command_output.h"
#include "support/file_text.h"
#include "support/scratch_folder.h"

namespace recordia::cups_test {
namespace {

using recordia::testing::read_file_text;

// CUPS_SERVER for the process itself, put back at the end (libcups is told to read it again).
class ServerSetting {
 public:
  explicit ServerSetting(const std::string& address) {
    if (const char* old = std::getenv("CUPS_SERVER")) old_ = old;
    ::setenv("CUPS_SERVER", address.c_str(), 1);
    cupsSetServer(nullptr);
  }
  ~ServerSetting() {
    if (old_.empty())
      ::unsetenv("CUPS_SERVER");
    else
      ::setenv("CUPS_SERVER", old_.c_str(), 1);
    cupsSetServer(nullptr);
  }

 private:
  std::string old_;
};

TEST(SilentServerTest, TheModesEndWithTheTrueReasonWhenTheServerIsSilentOrRefuses) {
  struct Case {
    const char* name;
    bool listening;
    const char* arguments;
    const char* printer;
    int status;
    const char* said;
  };
  const Case cases[] = {
      {"silent --printers", true, "--printers", "", 1, "the print server did not answer for 10 s"},
      {"silent --print-test", true, "--print-test", "cups:Q", 1,
       "Not printed: Error 24, the printer did not answer in time: queue Q\n"
       "The destination's reason: the print server did not answer for 10 s\n"},
      {"silent default queue", true, "--print-test", "cups:", 1,
       "Not printed: Error 24, the printer did not answer in time: default queue\n"},
      {"refused --printers", false, "--printers", "", 1, ": Connection refused\n"},
      {"refused --print-test", false, "--print-test", "cups:Q", 1,
       "Not printed: Error 57, printer input/output fault: queue Q\n"
       "The destination's reason: cannot reach the print server 127.0.0.1:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SilentServer server(c.listening);
    ASSERT_GT(server.port(), 0);
    const ScratchFolder scratch("recordia-silent");
    const std::string env = "HOME='" + scratch.dir + "' XDG_STATE_HOME='" + scratch.dir +
                            "' CUPS_SERVER=" + server.address() + " RECORDIA_PRINTER='" +
                            c.printer + "' ";
    int status = 0;
    const std::string out = testing::command_output(
        env + "'" RECORDIA_BINARY "' " + c.arguments + " 2>&1 </dev/null", &status);
    EXPECT_EQ(status, c.status) << out;
    EXPECT_NE(out.find(c.said), std::string::npos) << out;
    EXPECT_EQ(out.find("Success"), std::string::npos) << out;
    EXPECT_EQ(out.find("Host is down"), std::string::npos) << out;
  }
}

// Prints two labels through a logged sink to queue Q of the server at CUPS_SERVER.
int print_two_labels(LoggedPrinterSink& logged) {
  PrinterPort port(logged);
  try {
    Printout printout(port, {"data/CLIENTS", PrintoutKind::Labels});
    for (int i = 0; i < 2; ++i) {
      port.mark_label_start();
      port.print_text("MARY MILLER");
      port.advance_lines(6);
    }
    printout.finish();
  } catch (const BasicError& error) {
    return error.number;
  }
  return 0;
}

TEST(SilentServerTest, APrintoutToASilentServerEndsByItsTimeOutOrAtOnceByAKey) {
  SilentServer server;
  ASSERT_GT(server.port(), 0);
  const ServerSetting setting(server.address());
  const ScratchFolder scratch("recordia-silent");
  struct Case {
    const char* name;
    bool key;
    const char* reason;
  };
  const Case cases[] = {
      {"no key: the time-out", false, "error 24: the print server did not answer for 2 s"},
      {"a key", true, "error 24: stopped by a key while waiting for the print server"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string log = scratch.dir + "/" + (c.key ? "key" : "time") + ".log";
    LoggedPrinterSink logged(std::make_unique<CupsPrinterSink>("Q", std::nullopt, 2000,
                                                               PaperSetting{*paper_named("a4")}),
                             log);
    int keys_asked = 0;
    const PrinterWaitStop stop([&] { return c.key && ++keys_asked > 0; });
    EXPECT_EQ(print_two_labels(logged), 24);
    EXPECT_EQ(logged.last_entry().error, 24);
    const std::string line = read_file_text(log);
    EXPECT_NE(line.find("\tqueue Q\t" + std::string(c.reason) + "\n"), std::string::npos) << line;
  }
}

// The real program printing a shown record to a silent server: the key typed after the print
// command stops the wait (the print log says a key stopped it, not the time-out), and the
// error is shown as the printer's.
TEST(SilentServerTest, AKeyStopsTheProgramsWaitForASilentServer) {
  if (!e2e::TmuxSession::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  SilentServer server;
  ASSERT_GT(server.port(), 0);
  e2e::TmuxSession session(true);
  session.start("DEMO", "CUPS_SERVER=" + server.address() + " RECORDIA_PRINTER=cups:Q");
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
  e2e::search_denver(session, "1");
  ASSERT_TRUE(session.wait_for("Osgood Fairweather"));
  session.literal("PLx");  // the print command, and a key while it waits
  ASSERT_TRUE(session.wait_for("Error  24 . Press any key for menu", std::chrono::seconds(15)));
  const std::string log = read_file_text(session.folder() + "/state/recordia/print.log");
  EXPECT_NE(log.find("\tqueue Q\terror 24: stopped by a key while waiting for the print server\n"),
            std::string::npos)
      << log;
  session.literal("x");
  ASSERT_TRUE(session.wait_for("Search / Get Record"));
  session.literal("7");
  EXPECT_TRUE(session.program_ended());
}

}  // namespace
}  // namespace recordia::cups_test
