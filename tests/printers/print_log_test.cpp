// The print log: what a printout is called, the form of its line, and what each destination
// leaves in it (its place, its own words, the notes made for the printout).
#include "printers/print_log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "pdf/paper.h"
#include "platform/jumps.h"
#include "printers/cups_connection.h"
#include "printers/logged_printer_sink.h"
#include "printers/printer_destination.h"

namespace recordia::testing {
namespace {

namespace fs = std::filesystem;

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

struct Scratch {
  Scratch() {
    char pattern[] = "/tmp/recordia-log-XXXXXX";
    path = ::mkdtemp(pattern);
  }
  ~Scratch() { fs::remove_all(path); }
  std::string path;
};

TEST(PrintLog, APrintoutIsNamedByItsDataFileAndWhatItPrints) {
  struct Case {
    PrintoutKind kind;
    int labels, pages;
    const char* data_file;
    const char* summary;
    const char* title;
  };
  const Case cases[] = {
      {PrintoutKind::Labels, 30, 3, "CLIENTS", "30 labels, 3 pages", "CLIENTS: 30 labels"},
      {PrintoutKind::Labels, 1, 1, "/home/ann/CLIENTS", "1 label, 1 page", "CLIENTS: 1 label"},
      {PrintoutKind::EnvelopeInserts, 2, 0, "C:\\DATA\\MAIL", "2 envelope inserts",
       "MAIL: 2 envelope inserts"},
      {PrintoutKind::Listing, 0, 12, "STOCK", "listing, 12 pages", "STOCK: listing"},
      {PrintoutKind::Report, 0, 1, "STOCK", "report, 1 page", "STOCK: report"},
      {PrintoutKind::FormFeed, 0, 1, "STOCK", "form feed, 1 page", "STOCK: form feed"},
      {PrintoutKind::SheetCompletion, 0, 0, "STOCK", "sheet completion", "STOCK: sheet completion"},
      {PrintoutKind::TestPage, 0, 1, "", "test page, 1 page", "test page"},
      {PrintoutKind::Printout, 0, 0, "A\tB", "printout", "A B: printout"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printout_summary(c.kind, c.labels, c.pages), c.summary);
    EXPECT_EQ(printout_title({c.data_file, c.kind}, c.labels), c.title);
  }
}

TEST(PrintLog, OneLineOfTabSeparatedFieldsPerPrintout) {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  const std::time_t noon = 1797768000;  // 2026-12-20 12:00:00 UTC
  struct Case {
    PrintLogEntry entry;
    const char* line;
  };
  const Case cases[] = {
      {{noon, "CLIENTS", "30 labels, 3 pages", "queue Office, job 17", 0, "", "", {}},
       "2026-12-20 12:00:00 +0000\tCLIENTS\t30 labels, 3 pages\tqueue Office, job 17\tprinted\n"},
      {{noon,
        "CLIENTS",
        "report, 1 page",
        "command 'lp'",
        0,
        "request id is Office-18 (1 file(s))",
        "",
        {}},
       "2026-12-20 12:00:00 +0000\tCLIENTS\treport, 1 page\tcommand 'lp'\t"
       "printed: request id is Office-18 (1 file(s))\n"},
      {{noon,
        "CLIENTS",
        "1 label, 1 page",
        "queue Shed",
        57,
        "Destination \"Shed\" is not accepting jobs.\n(paper jam)",
        "",
        {"one", "two"}},
       "2026-12-20 12:00:00 +0000\tCLIENTS\t1 label, 1 page\tqueue Shed\t"
       "error 57: Destination \"Shed\" is not accepting jobs. (paper jam); note: one; note: two\n"},
      {{noon, "", "test page, 1 page", "queue Hall, job 3", 0, "", "queue Hall is stopped", {}},
       "2026-12-20 12:00:00 +0000\t-\ttest page, 1 page\tqueue Hall, job 3\t"
       "printed; held: queue Hall is stopped\n"},
      {{noon, "STOCK", "form feed, 1 page", "", 0, "", "", {}},
       "2026-12-20 12:00:00 +0000\tSTOCK\tform feed, 1 page\tnothing sent\t"
       "nothing to print: paper feeds only\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(print_log_line(c.entry), c.line);
}

TEST(PrintLog, AFileIsNamedByItsAbsolutePath) {
  const std::string here = fs::current_path().string();
  const char* cases[][2] = {{"/dev/usb/lp0", "file /dev/usb/lp0"},
                            {"LPT1.PRN", "LPT1.PRN"},
                            {"./out/L-0001.pdf", "out/L-0001.pdf"}};
  for (const auto& c : cases) {
    const std::string expected = c[1][0] == 'f' ? std::string(c[1]) : "file " + here + "/" + c[1];
    EXPECT_EQ(file_place(c[0]), expected);
  }
}

// Prints one printout of two labels of STOCK through a logged sink of the setting.
int print_two_labels(LoggedPrinterSink& sink) {
  PrinterPort port(sink);
  try {
    Printout printout(port, {"STOCK", PrintoutKind::Labels});
    for (int i = 0; i < 2; ++i) {
      port.mark_label_start();
      port.print_text("BOLTS");
      port.advance_lines(6);
    }
    note_print_job("label 2 went on a plain page:\nit would print below 6 pt");
    printout.finish();
  } catch (const BasicError& error) {
    return error.number;
  }
  return 0;
}

TEST(PrintLog, EachDestinationLeavesItsPlaceAndItsOwnWords) {
  ::signal(SIGPIPE, SIG_IGN);  // as the program does, so a closed pipe is an error, not a kill
  Scratch scratch;
  const std::string log = scratch.path + "/state/print.log";
  struct Case {
    std::string setting;
    int error;
    const char* what;
    std::string where;   // the start of it
    std::string detail;  // found in it
  };
  const Case cases[] = {
      {scratch.path + "/LPT1.PRN", 0, "2 labels, 1 page", "file " + scratch.path + "/LPT1.PRN", ""},
      // The first label's bytes fail: the printout ends there.
      {scratch.path + "/none/LPT1.PRN", 76, "1 label, 1 page",
       "file " + scratch.path + "/none/LPT1.PRN", "No such file or directory"},
      {"|cat >/dev/null; echo 'request id is Shed-4 (1 file(s))'", 0, "2 labels, 1 page",
       "command 'cat", "request id is Shed-4"},
      {"|cat >/dev/null; echo 'lp: Error - The printer or class does not exist.' >&2; exit 1", 57,
       "2 labels, 1 page", "command 'cat", "lp: Error - The printer or class does not exist."},
      {"|cat >/dev/null; exit 3", 57, "2 labels, 1 page", "command 'cat >/dev/null; exit 3'",
       "exit status 3"},
      {"pdf:" + scratch.path + "/L.pdf", 0, "2 labels, 1 page",
       "file " + scratch.path + "/L-0001.pdf", ""},
      {"pdf|cat >/dev/null; echo taken", 0, "2 labels, 1 page", "command 'cat", "taken"},
  };
  int lines = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    LoggedPrinterSink sink(make_printer_sink(c.setting, 2000), log);
    EXPECT_EQ(print_two_labels(sink), c.error);
    const PrintLogEntry& entry = sink.last_entry();
    EXPECT_EQ(entry.error, c.error);
    EXPECT_EQ(entry.data_file, "STOCK");
    EXPECT_EQ(entry.what, c.what);
    EXPECT_EQ(entry.where.rfind(c.where, 0), 0u) << entry.where;
    EXPECT_NE(entry.detail.find(c.detail), std::string::npos) << entry.detail;
    EXPECT_TRUE(sink.last_entry_logged());
    ++lines;
  }
  const std::string text = read_all(log);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), lines) << text;
  EXPECT_NE(text.find("\tprinted: request id is Shed-4 (1 file(s)); note: label 2 went on a "
                      "plain page: it would print below 6 pt\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\terror 76: No such file or directory\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\tcommand 'cat >/dev/null; exit 3'\terror 57: exit status 3; note: "),
            std::string::npos)
      << text;
  struct stat st {};
  ASSERT_EQ(::stat(log.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(PrintLog, LabelsPrintedSmallAreNotedWithTheLineThatMadeThemSo) {
  Scratch scratch;
  const std::string log = scratch.path + "/print.log";
  LoggedPrinterSink sink(
      std::make_unique<PdfPrinterSink>(
          PdfOutput{scratch.path + "/L.pdf", ""}, SheetChoice{find_label_sheet("5160"), 1}, 2000,
          PaperSetting{a4_paper(), kDefaultMargin}, SheetPositions(scratch.path + "/state")),
      log);
  PrinterPort port(sink);
  Printout printout(port, {"STOCK", PrintoutKind::Labels});
  // The middle label's 45 columns of pica would need text below 6 pt in a 5160 cell.
  for (const std::string& line :
       {std::string("BOLTS"), std::string(45, 'W'), std::string("NUTS")}) {
    port.mark_label_start();
    port.print_text(line);
    port.advance_lines(6);
  }
  printout.finish();
  const std::string text = read_all(log);
  EXPECT_NE(
      text.find("\tSTOCK\t3 labels, 1 page\tfile " + scratch.path +
                "/L-0001.pdf\tprinted; note: labels on 5160 print at 5.8 pt, below 6 pt: "
                "label 2's line \"WWWWWWWWWWWWWWWWWWWW...\" is 4.50 in wide, the cell 2.50 in\n"),
      std::string::npos)
      << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

// A page completion of paper feeds alone draws nothing: a PDF destination names no file for
// it, since none was made.
TEST(PrintLog, APrintoutOfPaperFeedsAloneNamesNoPdfFile) {
  Scratch scratch;
  const std::string log = scratch.path + "/print.log";
  for (const std::string& setting :
       {"pdf:" + scratch.path + "/L.pdf", std::string("pdf|cat >/dev/null")}) {
    SCOPED_TRACE(setting);
    LoggedPrinterSink sink(make_printer_sink(setting, 2000), log);
    PrinterPort port(sink);
    Printout printout(port, {"STOCK", PrintoutKind::SheetCompletion});
    port.advance_lines(12);
    printout.finish();
    EXPECT_EQ(sink.last_entry().where, "");
    EXPECT_FALSE(fs::exists(scratch.path + "/L-0001.pdf"));
  }
  const std::string text = read_all(log);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
  EXPECT_EQ(text.find(".pdf"), std::string::npos) << text;
  EXPECT_NE(
      text.find(
          "\tSTOCK\tsheet completion, 1 page\tnothing sent\tnothing to print: paper feeds only\n"),
      std::string::npos)
      << text;
}

// The outermost printout says what the job is; a printout inside it is part of that job, and
// a printout that says nothing is a job of no data file, whatever the job before it was.
TEST(PrintLog, TheOutermostPrintoutDescribesTheJob) {
  Scratch scratch;
  LoggedPrinterSink sink(std::make_unique<MemoryPrinterSink>(), scratch.path + "/print.log");
  PrinterPort port(sink);
  {
    Printout outer(port, {"STOCK", PrintoutKind::Labels});
    Printout inner(port, {"OTHER", PrintoutKind::Report});
    port.mark_label_start();
    port.print_text("BOLTS");
    port.new_line();
    inner.finish();
    outer.finish();
  }
  EXPECT_EQ(sink.last_entry().data_file, "STOCK");
  EXPECT_EQ(sink.last_entry().what, "1 label, 1 page");
  {
    Printout plain(port);
    port.print_text("NUTS");
    port.new_line();
    plain.finish();
  }
  EXPECT_EQ(sink.last_entry().data_file, "");
  EXPECT_EQ(sink.last_entry().what, "printout, 1 page");
}

TEST(PrintLog, OfACommandsLongOutputTheEndIsKept) {
  ::signal(SIGPIPE, SIG_IGN);
  Scratch scratch;
  // 3,000 characters of output over many lines, the reason last.
  LoggedPrinterSink sink(
      make_printer_sink("|cat >/dev/null; i=0; while [ $i -lt 100 ]; do "
                        "echo 'warning: something is wrong here'; i=$((i+1)); done; "
                        "echo 'lp: the real reason' >&2; exit 1",
                        2000),
      scratch.path + "/print.log");
  EXPECT_EQ(print_two_labels(sink), 57);
  const std::string& detail = sink.last_entry().detail;
  EXPECT_LE(detail.size(), 2000u);
  EXPECT_TRUE(detail.ends_with("something is wrong here lp: the real reason")) << detail;
  EXPECT_EQ(detail.find('\n'), std::string::npos);
}

TEST(PrintLog, ALogThatCannotBeWrittenDoesNotStopPrinting) {
  Scratch scratch;
  LoggedPrinterSink sink(make_printer_sink(scratch.path + "/LPT1.PRN"), "/dev/null/print.log");
  EXPECT_EQ(print_two_labels(sink), 0);
  EXPECT_FALSE(sink.last_entry_logged());
  EXPECT_EQ(sink.last_entry().where, "file " + scratch.path + "/LPT1.PRN");
  EXPECT_EQ(read_all(scratch.path + "/LPT1.PRN").size(), 2u * (5 + 5 + 2));
}

TEST(PrintLog, EachWayAPrintServerFailsHasItsPrinterErrorNumber) {
  struct Case {
    ipp_status_t status;
    bool timed_out;
    int number;
  };
  const Case cases[] = {
      {IPP_STATUS_ERROR_NOT_FOUND, false, 57},            // no such queue
      {IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, false, 57},   // rejecting jobs
      {IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, false, 57},  // no server
      {IPP_STATUS_ERROR_INTERNAL, false, 57},
      {IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED, false, 57},
      {IPP_STATUS_ERROR_FORBIDDEN, false, 70},
      {IPP_STATUS_ERROR_NOT_AUTHORIZED, false, 70},
      {IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED, false, 70},
      {IPP_STATUS_ERROR_REQUEST_ENTITY, false, 27},  // too large for the spool
      {IPP_STATUS_ERROR_INTERNAL, true, 24},         // no answer in time
      {IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, true, 24},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cups_error_number(c.status, c.timed_out), c.number) << ippErrorString(c.status);
}

TEST(PrintLog, MediaNamesOfThePapers) {
  struct Case {
    double width, height;
    const char* media;
  };
  const Case cases[] = {
      {595, 842, "iso_a4_210x297mm"},     {595.28, 841.89, "iso_a4_210x297mm"},
      {612, 792, "na_letter_8.5x11in"},   {612, 1008, "na_legal_8.5x14in"},
      {515.9, 728.5, "jis_b5_182x257mm"}, {300, 300, "custom_105.83x105.83mm_105.83x105.83mm"},
  };
  for (const Case& c : cases) EXPECT_EQ(cups_media_name(c.width, c.height), c.media) << c.width;
}

}  // namespace
}  // namespace recordia::testing
