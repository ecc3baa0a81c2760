// The PDF destinations: pdf:PATH.pdf writes each printout to the next free numbered file,
// whole or not at all; pdf|COMMAND pipes each printout's PDF to a run of the command; a
// printout of paper feeds alone makes no PDF.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/modes/pdf_modes.h"
#include "pdf/pdf_tools.h"
#include "platform/atomic_file.h"
#include "platform/jumps.h"
#include "printers/pdf_printer_sink.h"
#include "printers/printer_destination.h"
#include "testing/faulty_file_system.h"

namespace recordia::testing {
namespace {

namespace fs = std::filesystem;

int print_job(PrinterSink& sink, const std::string& bytes) {
  try {
    sink.begin_job();
    sink.write(bytes);
    sink.end_job();
  } catch (const BasicError& e) {
    return e.number;
  }
  return 0;
}

TEST(PdfDestination, JobNumbersGoBeforeTheExtension) {
  EXPECT_EQ(numbered_pdf_name("LABELS.pdf", 1), "LABELS-0001.pdf");
  EXPECT_EQ(numbered_pdf_name("out/Run.PDF", 12), "out/Run-0012.PDF");
  EXPECT_EQ(numbered_pdf_name("JOBS", 3), "JOBS-0003.pdf");
  EXPECT_EQ(numbered_pdf_name("a.pdf", 12345), "a-12345.pdf");
}

TEST(PdfDestination, EachPrintoutIsTheNextFreeNumberedFileAndNoneIsOverwritten) {
  ScratchDir dir;
  write_file(dir.file("LABELS-0002.pdf"), "someone else's file");
  write_file(dir.file(temporary_name(".recordia-pdf", "ABC123")), "the spool of a killed run");
  std::string problem;
  auto sink = make_printer_sink("pdf:" + dir.file("LABELS.pdf"), "", problem);
  ASSERT_TRUE(sink) << problem;
  // The numbering goes on after the highest number there is.
  ASSERT_EQ(print_job(*sink, "FIRST LABEL\r\n"), 0);
  ASSERT_EQ(print_job(*sink, std::string(65, '\n') + "\r\n"), 0);  // a form feed: no PDF
  write_file(dir.file("LABELS-0004.pdf"), "taken meanwhile");
  ASSERT_EQ(print_job(*sink, "SECOND\r\n"), 0);
  EXPECT_EQ(read_file(dir.file("LABELS-0002.pdf")), "someone else's file");
  EXPECT_EQ(read_file(dir.file("LABELS-0004.pdf")), "taken meanwhile");
  EXPECT_NE(output_of("pdftotext " + dir.file("LABELS-0003.pdf") + " -").find("FIRST LABEL"),
            std::string::npos);
  EXPECT_NE(output_of("pdftotext " + dir.file("LABELS-0005.pdf") + " -").find("SECOND"),
            std::string::npos);
  // Nothing else is left in the folder: no temporary file, the killed run's spool gone.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path)) ++files;
  EXPECT_EQ(files, 4);
}

TEST(PdfDestination, APdfFileGetsThePermissionsTheUmaskLeaves) {
  ScratchDir dir;
  for (const auto& [mask, mode] : {std::pair{022, 0644}, std::pair{077, 0600}}) {
    const mode_t before = ::umask(static_cast<mode_t>(mask));
    auto sink = make_printer_sink("pdf:" + dir.file("L.pdf"));
    const int error = print_job(*sink, "LABEL\r\n");
    const int mode_error = pdf_mode(dir.file("L-0001.pdf"), dir.file("captured.pdf"));
    ::umask(before);
    ASSERT_EQ(error, 0);
    ASSERT_EQ(mode_error, 0);
    struct stat st {};
    for (const char* name : {mask == 022 ? "L-0001.pdf" : "L-0002.pdf", "captured.pdf"}) {
      ASSERT_EQ(::stat(dir.file(name).c_str(), &st), 0) << name;
      EXPECT_EQ(st.st_mode & 0777, static_cast<mode_t>(mode)) << name << " umask " << mask;
    }
  }
}

TEST(PdfDestination, AFolderThatIsMissingIsPathNotFound) {
  ScratchDir dir;
  auto sink = make_printer_sink("pdf:" + dir.file("no/such/LABELS.pdf"));
  EXPECT_EQ(print_job(*sink, "LABEL\r\n"), 76);
}

TEST(PdfDestination, APipedPdfIsOneRunOfTheCommandAndItsFailureIsAnIoFault) {
  ScratchDir dir;
  auto sink = make_printer_sink("pdf|cat > \"" + dir.path + "/job-$$.pdf\"");
  ASSERT_EQ(print_job(*sink, "ONE\r\n"), 0);
  ASSERT_EQ(print_job(*sink, "TWO\r\n"), 0);
  std::vector<std::string> texts;
  for (const auto& entry : fs::directory_iterator(dir.path))
    texts.push_back(output_of("pdftotext " + entry.path().string() + " -"));
  std::sort(texts.begin(), texts.end());
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].substr(0, 3), "ONE");
  EXPECT_EQ(texts[1].substr(0, 3), "TWO");
  auto failing = make_printer_sink("pdf|cat >/dev/null; exit 1");
  EXPECT_EQ(print_job(*failing, "ONE\r\n"), 57);
}

// A printout far longer than what the sink holds in memory (64 KB of bytes, 8,192 marks): its
// stream and its marks go through spools with no name, read back to measure and to draw, and
// it is drawn whole; a spool that cannot be
// written is a printer error of the printout and leaves nothing behind.
TEST(PdfDestination, ALongPrintoutGoesThroughAnUnnamedSpoolAndIsDrawnWhole) {
  ScratchDir dir, spools;
  const char* tmpdir = std::getenv("TMPDIR");
  const std::string old_tmpdir = tmpdir ? tmpdir : "";
  ::setenv("TMPDIR", spools.path.c_str(), 1);
  std::string problem;
  const std::optional<SheetChoice> sheet = parse_sheet_choice("5160", problem);
  ASSERT_TRUE(sheet) << problem;
  struct Case {
    int fail_with;  // errno of the job spool's writes, 0: none
    int error;      // the printer error of the printout
  };
  for (const Case& c : {Case{0, 0}, Case{ENOSPC, 27}}) {
    bool job_spool_opened = false;
    FaultyFileSystem fs(posix_file_system(), [&](const std::string& op, const std::string& path) {
      if (op == "open" && path.find("/.recordia-job-") != std::string::npos)
        job_spool_opened = true;
      return op == "pwrite" && job_spool_opened ? c.fail_with : 0;
    });
    PdfPrinterSink sink(PdfOutput{dir.file("L.pdf"), ""}, sheet, kPrinterTimeoutMs, {},
                        SheetPositions(""), fs);
    int error = 0;
    try {
      sink.begin_job();
      for (int k = 1; k <= 10000; ++k) {
        sink.mark_label();
        sink.write("NAME " + std::to_string(k) + "\r\nSTREET\r\nTOWN\r\n\r\n\r\n\r\n");
      }
      sink.end_job();
    } catch (const BasicError& e) {
      error = e.number;
    }
    EXPECT_TRUE(job_spool_opened);
    EXPECT_EQ(error, c.error) << c.fail_with;
    if (c.error != 0) {  // the receipt (the print log's line) blames the spool, not the printer
      EXPECT_EQ(sink.receipt().detail, "the printout could not be spooled in " + spools.path);
    }
    EXPECT_TRUE(fs::is_empty(spools.path)) << "a spool was left behind";
    if (c.error != 0) continue;
    EXPECT_EQ(sink.last_job().rendered.sheet_pages, 334);  // 30 labels a sheet
    EXPECT_EQ(sink.last_job().rendered.next_cell, 11);
    const std::vector<PdfWord> words = words_of(dir.file("L-0001.pdf"));
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words.front().text + " " + words[1].text, "NAME 1");
    EXPECT_EQ(words.back().page, 334);
    // Label 8,193, the first mark read back from the spool, in its cell: the third of sheet 274.
    const std::string sheet_274 =
        output_of("pdftotext -f 274 -l 274 " + dir.file("L-0001.pdf") + " -");
    EXPECT_EQ(sheet_274.substr(0, 9), "NAME 8191");
    EXPECT_NE(sheet_274.find("NAME 8193"), std::string::npos);
    EXPECT_NE(output_of("pdftotext -f 334 " + dir.file("L-0001.pdf") + " -").find("NAME 10000"),
              std::string::npos);
  }
  if (tmpdir)
    ::setenv("TMPDIR", old_tmpdir.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
}

TEST(PdfDestination, ALabelSheetNeedsAKnownNameAndAPdfPrinter) {
  struct Case {
    const char* printer;
    const char* sheet;
    const char* problem;  // empty: accepted
  };
  const Case cases[] = {
      {"pdf:L.pdf", "5160", ""},
      {"pdf|lp", "l7160@21", ""},
      {"pdf:L.pdf", "5999",
       "unknown label sheet \"5999\"; the sheets are 5160, 5161, 5162, "
       "5163, 5164, L7160, L7163, L7651"},
      {"pdf:L.pdf", "5160@31", "label sheet 5160 has cells 1 to 30; \"31\" is not one of them"},
      {"pdf:L.pdf", "5160@x", "label sheet 5160 has cells 1 to 30; \"x\" is not one of them"},
      {"cups:Office", "5160@3", ""},
      {"|lp -o raw", "5160",
       "RECORDIA_LABEL_SHEET needs a PDF printer: RECORDIA_PRINTER='pdf:FILE.pdf', "
       "RECORDIA_PRINTER='pdf|COMMAND' or RECORDIA_PRINTER=cups:QUEUE"},
      // A destination that could print nothing is refused at the start, with or without a sheet.
      {"pdf:", "", "RECORDIA_PRINTER='pdf:' needs a file name, for example pdf:LABELS.pdf"},
      {"pdf| ", "", "RECORDIA_PRINTER='pdf| ' needs a command, for example pdf|lp"},
      {"|", "", "RECORDIA_PRINTER='|' needs a command, for example |lp -o raw"},
  };
  for (const Case& c : cases) {
    std::string problem;
    auto sink = make_printer_sink(c.printer, c.sheet, problem);
    EXPECT_EQ(sink == nullptr, *c.problem != 0) << c.printer << " " << c.sheet;
    EXPECT_EQ(problem, c.problem) << c.printer << " " << c.sheet;
  }
}

}  // namespace
}  // namespace recordia::testing
