// Printing to print queues of a real cupsd started by the test (cups_server.h): each
// printout one job, named after its data file and what it prints, with the paper as its
// media; PDF for a queue with a driver, the printer's own bytes for one without; the
// failures as error 57 with the server's reason in the print log; a stopped queue's job held
// with a warning.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "cups/cups_server.h"
#include "pdf/paper.h"
#include "platform/jumps.h"
#include "printers/cups_printer_sink.h"
#include "printers/logged_printer_sink.h"
#include "support/command_output.h"
#include "support/file_text.h"

namespace recordia::cups_test {
namespace {

using recordia::testing::read_file_text;

// Prints one printout of the data file CLIENTS: count labels of two lines when kind is
// Labels, else two lines of a listing.
void print_printout(PrinterPort& port, PrintoutKind kind, int count) {
  Printout printout(port, {"data/CLIENTS", kind});
  for (int i = 1; i <= count; ++i) {
    if (kind == PrintoutKind::Labels) port.mark_label_start();
    port.print_text("MARY MILLER " + std::to_string(i));
    port.new_line();
    port.print_text("14 ELM STREET, DENVER CO 80202");
    port.advance_lines(kind == PrintoutKind::Labels ? 5 : 1);
  }
  printout.finish();
}

// The job number in a receipt's place, "queue pdfq, job 7"; 0 when it names none.
int job_of(const std::string& where) {
  const std::size_t at = where.find(", job ");
  return at == std::string::npos ? 0 : std::atoi(where.c_str() + at + 6);
}

class CupsPrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.ready()) GTEST_SKIP() << "cupsd cannot run here: " << server_.problem();
    log_ = server_.folder() + "/state/print.log";
  }

  // A logged sink printing to queue (empty: the default one) on the paper, labels on sheet
  // when named (from its first cell: no positions are kept).
  std::unique_ptr<LoggedPrinterSink> sink(const std::string& queue, const char* sheet = nullptr,
                                          const char* paper = "letter") {
    std::optional<SheetChoice> choice;
    if (sheet != nullptr) choice = SheetChoice{find_label_sheet(sheet), 1};
    return std::make_unique<LoggedPrinterSink>(
        std::make_unique<CupsPrinterSink>(queue, choice, 5000, PaperSetting{*paper_named(paper)}),
        log_);
  }

  CupsServer server_;
  std::string log_;
};

TEST_F(CupsPrintingTest, EachPrintoutIsOneJobNamedAfterItsDataFileWithItsPaper) {
  struct Case {
    const char* queue;
    const char* sheet;
    PrintoutKind kind;
    int labels;
    const char* paper;  // the paper of plain pages
    const char* name;
    const char* media;
    const char* scaling;  // nullptr: none asked for (the raw queue)
    const char* format;
  };
  const Case cases[] = {
      {"pdfq", "5160", PrintoutKind::Labels, 3, "a4", "CLIENTS: 3 labels", "na_letter_8.5x11in",
       "none", "application/pdf"},
      {"pdfq", "L7160", PrintoutKind::Labels, 1, "letter", "CLIENTS: 1 label", "iso_a4_210x297mm",
       "none", "application/pdf"},
      // A sheet holds labels only: a listing goes on plain pages of the paper, fitted.
      {"pdfq", "5160", PrintoutKind::Listing, 2, "A4", "CLIENTS: listing", "iso_a4_210x297mm",
       "fit", "application/pdf"},
      {"pdfq", nullptr, PrintoutKind::Labels, 2, "legal", "CLIENTS: 2 labels", "na_legal_8.5x14in",
       "fit", "application/pdf"},
      {"", nullptr, PrintoutKind::Listing, 1, "letter", "CLIENTS: listing", "na_letter_8.5x11in",
       "fit", "application/pdf"},
      {"rawq", nullptr, PrintoutKind::Labels, 2, "legal", "CLIENTS: 2 labels", "na_legal_8.5x14in",
       nullptr, "application/vnd.cups-raw"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.queue) + " " + c.name);
    const int before = server_.newest_job();
    auto logged = sink(c.queue, c.sheet, c.paper);
    PrinterPort port(*logged);
    ASSERT_NO_THROW(print_printout(port, c.kind, c.labels));
    MemoryPrinterSink memory;
    PrinterPort same(memory);
    print_printout(same, c.kind, c.labels);

    const int job = job_of(logged->last_entry().where);
    EXPECT_EQ(job, before + 1) << logged->last_entry().where;
    EXPECT_EQ(server_.newest_job(), job);  // one printout, one job
    const auto attributes = server_.job_attributes(job);
    EXPECT_EQ(attributes.at("job-name"), c.name);
    EXPECT_EQ(attributes.at("media"), c.media);
    EXPECT_EQ(attributes.count("print-scaling") ? attributes.at("print-scaling") : "",
              c.scaling ? c.scaling : "");
    EXPECT_EQ(attributes.at("document-format-supplied"), c.format);
    const std::string document = server_.job_document(job);
    if (std::string(c.format) == "application/pdf")
      EXPECT_EQ(document.rfind("%PDF-", 0), 0u);
    else
      EXPECT_EQ(document, memory.bytes());  // the printer's own bytes, unchanged
  }
  // The log has a line per printout, with the queue and the job.
  const std::string log = read_file_text(log_);
  EXPECT_NE(log.find("\tdata/CLIENTS\t3 labels, 1 page\tqueue pdfq, job "), std::string::npos)
      << log;
  EXPECT_NE(log.find("\tdata/CLIENTS\t2 labels, 1 page\tqueue rawq, job "), std::string::npos)
      << log;
}

TEST_F(CupsPrintingTest, AQueueThatCannotTakeTheJobIsError57WithTheServersReason) {
  const std::string missing_server = server_.folder() + "/no-server.sock";
  struct Case {
    const char* queue;
    bool other_server;  // a server that is not there
    int error;
    std::string reason;  // found in the receipt and the log line
  };
  const Case cases[] = {
      {"nope", false, 57, "The printer or class does not exist."},
      {"closedq", false, 57, "not accepting jobs"},
      {"closedq", false, 57, kRejectReason},
      {"pdfq", true, 57,
       "cannot reach the print server " + missing_server + ": No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.queue) + " " + c.reason);
    if (c.other_server) cupsSetServer(missing_server.c_str());
    const int before = server_.newest_job();
    auto logged = sink(c.queue);
    PrinterPort port(*logged);
    int error = 0;
    try {
      print_printout(port, PrintoutKind::Labels, 1);
    } catch (const BasicError& failure) {
      error = failure.number;
    }
    cupsSetServer(server_.socket().c_str());
    EXPECT_EQ(error, c.error);
    EXPECT_NE(logged->last_entry().detail.find(c.reason), std::string::npos)
        << logged->last_entry().detail;
    EXPECT_EQ(server_.newest_job(), before);  // no job was made
    const std::string log = read_file_text(log_);
    const std::string last_line = log.substr(log.rfind('\n', log.size() - 2) + 1);
    EXPECT_NE(last_line.find("\terror 57: "), std::string::npos) << last_line;
    EXPECT_NE(last_line.find(c.reason), std::string::npos) << last_line;
  }
}

TEST_F(CupsPrintingTest, AStoppedQueueTakesTheJobAndHoldsItWithAWarning) {
  auto logged = sink("stoppedq");
  PrinterPort port(*logged);
  ASSERT_NO_THROW(print_printout(port, PrintoutKind::Labels, 2));
  const PrintLogEntry& entry = logged->last_entry();
  EXPECT_EQ(entry.error, 0);
  EXPECT_NE(entry.warning.find("queue stoppedq is stopped"), std::string::npos) << entry.warning;
  EXPECT_NE(entry.warning.find(kStopReason), std::string::npos) << entry.warning;
  const int job = job_of(entry.where);
  ASSERT_GT(job, 0);
  EXPECT_EQ(server_.job_attributes(job).at("job-state"), "pending");
  EXPECT_NE(read_file_text(log_).find("\tprinted; held: queue stoppedq is stopped"),
            std::string::npos);
}

// The real program's modes against the server.
std::string output_of(const std::string& command, int* status) {
  return testing::command_output(command + " 2>&1", status);
}

TEST_F(CupsPrintingTest, PrintersListsTheQueuesWithTheirStateAndMedia) {
  int status = 0;
  const std::string out = output_of("'" RECORDIA_BINARY "' --printers", &status);
  EXPECT_EQ(status, 0) << out;
  const char* rows[] = {
      "pdfq *              idle                         iso_a4_210x297mm      PDF\n",
      "rawq                idle                         -                     printer codes\n",
      "closedq             idle, not accepting jobs     iso_a4_210x297mm      PDF  (paper jam in "
      "tray 2)\n",
      "stoppedq            stopped                      iso_a4_210x297mm      PDF  (toner low)\n",
  };
  for (const char* row : rows) EXPECT_NE(out.find(row), std::string::npos) << row << out;
}

TEST_F(CupsPrintingTest, PrintTestTellsWhereThePageWentOrWhyNot) {
  const std::string env = "XDG_STATE_HOME='" + server_.folder() + "/xdg' ";
  int status = 0;
  std::string out =
      output_of(env + "RECORDIA_PRINTER=cups:pdfq '" RECORDIA_BINARY "' --print-test", &status);
  EXPECT_EQ(status, 0) << out;
  const int job = server_.newest_job();
  EXPECT_NE(out.find("Printed: queue pdfq, job " + std::to_string(job) + " (test page, 1 page)\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(server_.job_attributes(job).at("job-name"), "test page");
  EXPECT_NE(out.find("Logged in " + server_.folder() + "/xdg/recordia/print.log\n"),
            std::string::npos)
      << out;

  out =
      output_of(env + "RECORDIA_PRINTER=cups:closedq '" RECORDIA_BINARY "' --print-test", &status);
  EXPECT_EQ(status, 1) << out;
  EXPECT_NE(out.find("Not printed: Error 57, printer input/output fault: queue closedq\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(kRejectReason), std::string::npos) << out;

  out =
      output_of(env + "RECORDIA_PRINTER=cups:stoppedq '" RECORDIA_BINARY "' --print-test", &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("Warning: held: queue stoppedq is stopped"), std::string::npos) << out;
  // Held is not printed.
  EXPECT_NE(out.find("Taken, not printed yet: queue stoppedq, job "), std::string::npos) << out;
  EXPECT_EQ(out.find("Printed:"), std::string::npos) << out;
  const std::string log = read_file_text(server_.folder() + "/xdg/recordia/print.log");
  EXPECT_NE(log.find("queue closedq\terror 57: "), std::string::npos) << log;
}

}  // namespace
}  // namespace recordia::cups_test
