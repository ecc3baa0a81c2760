// One job per printout: each print command of the record screen, each search print run,
// sort-print run and listing (also when a key stops it), each form feed and the page
// completion at the main-menu entry reach the printer as one job, with a mark where each label
// begins; a print command that fails is reported after its printout by the main error handler.
#include <gtest/gtest.h>

#include <filesystem>

#include "printers/printer_destination.h"
#include "search/search_program_fixture.h"

namespace recordia::testing {
namespace {

class PrintoutJobsTest : public SearchProgramTest {
 protected:
  PrintoutJobsTest() {
    make_cards({
        {"1001", "Osgood Fairweather", "2290 Cobalt Avenue", "Denver, CO", "80203", ""},
        {"1002", "Lucinda Marrow", "71 Orchard Row", "Tallow Creek, KS", "66049", ""},
        {"1003", "Tobias Wrenfield", "3 Millrace Court", "DENVER, CO", "80211", ""},
    });
  }
  // The number of labels marked in each job.
  std::vector<std::size_t> labels_per_job() const {
    std::vector<std::size_t> counts;
    for (const PrinterJob& job : printer_sink.jobs()) counts.push_back(job.label_starts.size());
    return counts;
  }
  std::string error_line() const { return text_at(25, 25, 34); }
};

TEST_F(PrintoutJobsTest, EachPrintoutIsOneJobWithItsLabelsMarked) {
  struct Case {
    const char* name;
    std::string keys;
    std::vector<std::size_t> labels_per_job;
  };
  const Case cases[] = {
      {"two print commands on the record screen", "211denver\r\rPLPR", {1, 0}},
      {"a search printing labels", "212denver\r\r", {2}},
      // Envelope inserts are no labels: they never go into the cells of a label sheet.
      {"a search printing two inserts, then the menu", "213denver\r\rx", {0}},
      {"one insert, then the page completed at the menu", "213tallow\r\rx", {0, 0}},
      {"a one-sheet label, then the sheet completed at the menu", "211tallow\r\rPC\x1b", {1, 0}},
      {"a sort-print run of standard labels", "241\r\rx", {3}},
      {"a sort-print block listing", "2611\r\rx", {0}},
      {"a listing by record number", "27\r\rP", {0}},
      {"two feeds of the form feed menu", "816\x1b", {0, 0}},
  };
  run("CARDS");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    printer_sink.clear();
    terminal.type(c.keys);
    resume();
    EXPECT_EQ(labels_per_job(), c.labels_per_job);
    EXPECT_FALSE(printer.in_printout());
    std::string joined;
    for (const PrinterJob& job : printer_sink.jobs()) joined += job.bytes;
    EXPECT_EQ(joined, printed());
    // Labels begin where their bytes begin: the first mark of a label job is at offset 0.
    if (!printer_sink.jobs().empty() && !printer_sink.jobs()[0].label_starts.empty()) {
      EXPECT_EQ(printer_sink.jobs()[0].label_starts[0], 0u);
    }
    // Back at the main menu for the next case.
    terminal.type("\x1b\x1b");
    resume();
  }
}

TEST_F(PrintoutJobsTest, AKeyThatStopsARunEndsItsJob) {
  terminal.type("222Aden\r");
  terminal.type_ahead("x");
  run("CARDS");
  EXPECT_EQ(labels_per_job(), (std::vector<std::size_t>{1}));
  EXPECT_FALSE(printer.in_printout());
}

TEST_F(PrintoutJobsTest, EachPrintCommandReachesItsCommandWhileTheProgramRuns) {
  const std::string jobs = dir + "/jobs";
  std::filesystem::create_directory(jobs);
  auto pipe = make_printer_sink("|cat > \"" + jobs + "/job-$$\"");
  printer.set_sink(*pipe);
  terminal.type("211denver\r\rPLPR");
  run("CARDS");  // the script ends at the record screen: the program is still running
  std::vector<std::size_t> sizes;
  for (const auto& entry : std::filesystem::directory_iterator(jobs))
    sizes.push_back(static_cast<std::size_t>(entry.file_size()));
  std::sort(sizes.begin(), sizes.end());
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[0], 5u * 52 + 3);  // the label: five fields of 50 and a blank, with 13 10
  EXPECT_GT(sizes[1], 66u * 2);      // the report: a page of 66 lines
  printer.set_sink(printer_sink);
}

TEST_F(PrintoutJobsTest, AFailingCommandIsErrorFiftySevenAfterThePrintoutAndTheProgramGoesOn) {
  ::signal(SIGPIPE, SIG_IGN);
  // The command takes every byte and then fails, so the failure is always its exit status at
  // the end of the job (a command that ends at once may instead close the pipe under the first
  // write, and the error then comes before the key that was to stop the run).
  auto failing = make_printer_sink("|cat >/dev/null; exit 1");
  printer.set_sink(*failing);
  terminal.type("211denver\r\rPL");
  run("CARDS");
  EXPECT_EQ(error_line(), "Error  57 . Press any key for menu");
  // A run stopped by a key: its job ends on the way to the menu, and the menu reports it.
  terminal.type("x222Aden\r");
  terminal.type_ahead("x");
  resume();
  EXPECT_EQ(error_line(), "Error  57 . Press any key for menu");
  // The program goes on: the menu after the key, and printing to a working printer.
  printer.set_sink(printer_sink);
  terminal.type("x212denver\r\r");
  resume();
  EXPECT_TRUE(at_end_screen());
  EXPECT_EQ(labels_per_job(), (std::vector<std::size_t>{2}));
}

}  // namespace
}  // namespace recordia::testing
