// Label sheets used cell by cell: the position kept per sheet in the state folder, the next
// printout going on from the cell after the last one used (in the same run and the next),
// NAME@N setting it, and what goes on plain pages instead: envelope inserts, reports and
// labels whose text would be smaller than 6 points in a cell.
#include "printers/sheet_position.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "pdf/pdf_tools.h"
#include "platform/print_job_notes.h"
#include "print/envelope_insert.h"
#include "print/layout_fixture.h"
#include "print/one_record_report.h"
#include "print/one_sheet_ra_labels.h"
#include "print/standard_labels.h"
#include "printers/pdf_printer_sink.h"

namespace recordia::testing {
namespace {

const LabelSheet& sheet_5160() { return *find_label_sheet("5160"); }

TEST(SheetPosition, KeptPerSheetInTheStateFolderFromRunToRun) {
  ScratchDir dir;
  const std::string folder = dir.file("state/recordia");  // made at the first change
  const LabelSheet& s5160 = sheet_5160();
  const LabelSheet& l7160 = *find_label_sheet("L7160");
  {
    SheetPositions positions(folder);
    EXPECT_EQ(positions.next_cell(s5160), 1);  // nothing kept yet
    EXPECT_EQ(positions.set_next_cell(s5160, 13), "");
    EXPECT_EQ(positions.set_next_cell(l7160, 21), "");
    EXPECT_EQ(positions.next_cell(s5160), 13);
  }
  SheetPositions next_run(folder);
  EXPECT_EQ(next_run.next_cell(s5160), 13);
  EXPECT_EQ(next_run.next_cell(l7160), 21);
  EXPECT_EQ(read_file(folder + "/sheet-positions"), "5160 13\nL7160 21\n");
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  // A file edited by hand: lines not understood are passed over; a cell the sheet does not
  // have means its first cell.
  write_file(folder + "/sheet-positions", "junk\n5160 31\n5161 x\nl7160 4\n");
  EXPECT_EQ(next_run.next_cell(s5160), 1);
  EXPECT_EQ(next_run.next_cell(l7160), 4);
  EXPECT_EQ(next_run.next_cell(*find_label_sheet("5161")), 1);
  // A folder that cannot be made: the position is kept for the run and the error told.
  write_file(dir.file("plain-file"), "");
  SheetPositions unwritable(dir.file("plain-file/recordia"));
  const std::string error = unwritable.set_next_cell(s5160, 7);
  EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
  EXPECT_EQ(unwritable.next_cell(s5160), 7);
}

// A PDF destination on sheet 5160 printing into the folder, its positions in state.
struct SheetPrinter {
  SheetPrinter(const ScratchDir& dir, const std::string& sheet_setting,
               const std::string& output = "") {
    std::string problem;
    const std::optional<SheetChoice> choice = parse_sheet_choice(sheet_setting, problem);
    sink = std::make_unique<PdfPrinterSink>(
        output.empty() ? PdfOutput{dir.file("L.pdf"), ""} : PdfOutput{"", output}, choice,
        kPrinterTimeoutMs, PaperSetting{a4_paper(), kDefaultMargin},
        SheetPositions(dir.file("state")));
    port.set_sink(*sink);
  }
  // One printout of n standard labels; the first field of label k is "NAMEk".
  void labels(int n) {
    Printout printout(port);
    for (int k = 1; k <= n; ++k) {
      f.state.working_field(1) = fit_field("NAME" + std::to_string(k), 50);
      print_fixed_label(port, f.state, FixedLabel::PL);
    }
    printout.finish();
  }
  const RenderedPrintout& last() const { return sink->last_job().rendered; }

  LayoutFixture f;
  std::unique_ptr<PdfPrinterSink> sink;
  PrinterPort port{f.sink};
};

TEST(SheetPosition, EachPrintoutGoesOnFromTheCellAfterTheLastOneUsedAcrossRuns) {
  ScratchDir dir;
  {
    SheetPrinter run(dir, "5160");
    run.labels(2);
    EXPECT_EQ(run.last().first_cell, 1);
    EXPECT_EQ(run.last().next_cell, 3);
    run.labels(1);  // a second single label: cell 3, not the spot already peeled off
    EXPECT_EQ(run.last().first_cell, 3);
    // The third printout's label in cell 3 of the sheet: the right column of row 1.
    const std::vector<PdfWord> words = words_of(run.sink->last_job().file);
    ASSERT_FALSE(words.empty());
    EXPECT_GT(words[0].x_min, sheet_5160().left + 2 * sheet_5160().horizontal_pitch);
    EXPECT_LT(words[0].y_max, sheet_5160().top + sheet_5160().vertical_pitch);
    // A report has no labels: the position stays.
    Printout report(run.port);
    print_one_record_report(run.port, run.f.state, 1, "03-05-1993");
    report.finish();
    EXPECT_EQ(run.last().labels_on_sheet, 0);
  }
  {
    SheetPrinter next_run(dir, "5160");
    next_run.labels(28);  // cells 4 to 30, then cell 1 of a second sheet
    EXPECT_EQ(next_run.last().first_cell, 4);
    EXPECT_EQ(next_run.last().sheet_pages, 2);
    EXPECT_EQ(next_run.last().next_cell, 2);
  }
  {
    // NAME@N sets the position for the run's first printout on the sheet; the next goes on
    // from there.
    SheetPrinter set(dir, "5160@10");
    set.labels(2);
    EXPECT_EQ(set.last().first_cell, 10);
    set.labels(1);
    EXPECT_EQ(set.last().first_cell, 12);
  }
  EXPECT_EQ(SheetPositions(dir.file("state")).next_cell(sheet_5160()), 13);
  {
    // A printout that did not reach the printer used no cells.
    SheetPrinter failing(dir, "5160", "cat >/dev/null; exit 1");
    EXPECT_THROW(failing.labels(3), BasicError);
  }
  EXPECT_EQ(SheetPositions(dir.file("state")).next_cell(sheet_5160()), 13);
}

// A printout is never split between the sheet and plain pages: a label too wide for a cell
// at 6 pt still goes on the sheet, with every other label at the same scale, and why they
// print small is said; only what is no label (an insert) goes on a plain page.
TEST(SheetPosition, EveryLabelGoesOnTheSheetAtOneScaleAndInsertsOnPlainPages) {
  ScratchDir dir;
  SheetPrinter printer(dir, "5160");
  take_printout_notices();
  {
    Printout printout(printer.port);
    print_fixed_label(printer.port, printer.f.state, FixedLabel::PL);
    // 45 characters of pica (4.5 inches) in a cell 2.5 inches wide inside its margins: text
    // of 5.8 pt.
    printer.f.state.working_field(1) = std::string(45, 'W') + "     ";
    print_fixed_label(printer.port, printer.f.state, FixedLabel::PL);
    printer.f.state.working_field(1) = test_field(1);
    print_fixed_label(printer.port, printer.f.state, FixedLabel::PL);
    printer.f.state.working_field(1) = fit_field("INSERTED", 50);
    print_insert(printer.port, printer.f.state);
    printout.finish();
  }
  const RenderedPrintout& r = printer.last();
  EXPECT_EQ(r.labels_on_sheet, 3);  // in cells 1 to 3
  EXPECT_EQ(r.next_cell, 4);
  ASSERT_TRUE(r.small_text);
  EXPECT_EQ(r.small_text->label, 2);
  const std::string reason =
      "labels on 5160 print at 5.8 pt, below 6 pt: label 2's line \"WWWWWWWWWWWWWWWWWWWW...\" "
      "is 4.50 in wide, the cell 2.50 in";
  EXPECT_EQ(printer.sink->last_job().notes, reason + "\n");
  EXPECT_EQ(take_printout_notices(), std::vector<std::string>{"Labels printed small: " + reason});
  EXPECT_EQ(r.plain_pages, 1);
  EXPECT_EQ(r.sheet_pages, 1);
  // The whole printout is on the sheet's paper, Letter, although plain pages are A4 here.
  EXPECT_EQ(r.paper, "Letter");
  const std::string file = printer.sink->last_job().file;
  const std::string info = output_of("pdfinfo -f 1 -l 2 " + file);
  EXPECT_NE(info.find("Page    1 size:  612 x 792 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    2 size:  612 x 792 pts"), std::string::npos) << info;
  // The insert on the plain page 1 (fields 2 to 5); the three labels, five lines each, on the
  // sheet, the wide one among them.
  int fields_on_page[3] = {0, 0, 0};
  for (const PdfWord& w : words_of(file)) {
    if (w.text == "INSERTED") {
      EXPECT_EQ(w.page, 1) << w.text;
    }
    if (w.text == std::string(45, 'W')) {
      EXPECT_EQ(w.page, 2) << w.text;
    }
    if (w.text == "FIELD" && w.page >= 1 && w.page <= 2) ++fields_on_page[w.page];
  }
  EXPECT_EQ(fields_on_page[1], 4);
  EXPECT_EQ(fields_on_page[2], 14);

  // The one-sheet return-address label (54 columns) fits a 4 x 3-1/3 inch cell at 7.6 pt; on
  // a 5160 cell it still goes on the sheet, small, and that is said.
  for (const auto& [sheet, small] : {std::pair{"5164", false}, std::pair{"5160", true}}) {
    SheetPrinter ra(dir, sheet);
    Printout printout(ra.port);
    print_one_sheet_ra_label(ra.port, ra.f.state, SheetBorder::Asterisks);
    printout.finish();
    EXPECT_EQ(ra.last().labels_on_sheet, 1) << sheet;
    EXPECT_EQ(ra.last().paper, "Letter") << sheet;
    EXPECT_EQ(ra.last().plain_pages, 0) << sheet;
    EXPECT_EQ(ra.last().small_text.has_value(), small) << sheet;
  }
}

}  // namespace
}  // namespace recordia::testing
