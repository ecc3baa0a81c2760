// Labels on label sheets: the placement of label k of a printout (its cell, the start cell, a
// new sheet after the last cell, a label too large scaled down evenly), the words of a rendered
// sheet inside their cells, non-label output on plain pages, the sheet list and the test page.
#include <gtest/gtest.h>

#include "app/modes/pdf_modes.h"
#include "pdf/job_pdf.h"
#include "pdf/pdf_tools.h"
#include "pdf/run_painter.h"
#include "pdf/sheet_placement.h"
#include "print/layout_fixture.h"
#include "print/one_record_report.h"
#include "print/standard_labels.h"

namespace recordia::testing {
namespace {

constexpr double kInch = 72;
const PaperSetting kLetter{letter_paper(), kDefaultMargin};

TEST(LabelSheets, PlacesLabelKInTheNextCellAndScalesOnlyWhatDoesNotFit) {
  const LabelSheet& s5160 = *find_label_sheet("5160");
  const LabelSheet& a4 = *find_label_sheet("l7160");
  const double m = kCellMargin;
  struct Case {
    const char* name;
    const LabelSheet& sheet;
    int start_cell, index;
    LabelExtent extent;
    LabelPlacement expected;
  };
  const LabelExtent small{2 * kInch, 0.8 * kInch};
  const Case cases[] = {
      {"label 1 in cell 1", s5160, 1, 0, small, {1, 1, 0.1875 * kInch + m, 0.5 * kInch + m, 1}},
      {"label 2 right of it", s5160, 1, 1, small, {1, 2, 2.9375 * kInch + m, 0.5 * kInch + m, 1}},
      {"label 4 starts row 2", s5160, 1, 3, small, {1, 4, 0.1875 * kInch + m, 1.5 * kInch + m, 1}},
      {"label 30 in the last cell",
       s5160,
       1,
       29,
       small,
       {1, 30, 5.6875 * kInch + m, 9.5 * kInch + m, 1}},
      {"label 31 on a new sheet",
       s5160,
       1,
       30,
       small,
       {2, 1, 0.1875 * kInch + m, 0.5 * kInch + m, 1}},
      {"start cell 13: label 1 there",
       s5160,
       13,
       0,
       small,
       {1, 13, 0.1875 * kInch + m, 4.5 * kInch + m, 1}},
      {"start cell 30: label 2 on sheet 2",
       s5160,
       30,
       1,
       small,
       {2, 1, 0.1875 * kInch + m, 0.5 * kInch + m, 1}},
      {"twice too wide: half size",
       s5160,
       1,
       0,
       {2 * (2.625 * kInch - 2 * m), 0.5 * kInch},
       {1, 1, 0.1875 * kInch + m, 0.5 * kInch + m, 0.5}},
      {"too tall: the height decides",
       s5160,
       1,
       0,
       {1 * kInch, 4 * (1 * kInch - 2 * m)},
       {1, 1, 0.1875 * kInch + m, 0.5 * kInch + m, 0.25}},
      {"A4 in millimetres, cell 5",
       a4,
       1,
       4,
       small,
       {1, 5, (7.21 + 66.04) / 25.4 * kInch + m, (15.15 + 38.1) / 25.4 * kInch + m, 1}},
  };
  for (const Case& c : cases) {
    const LabelPlacement p = place_label(c.sheet, c.start_cell, c.index, c.extent);
    EXPECT_EQ(p.sheet, c.expected.sheet) << c.name;
    EXPECT_EQ(p.cell, c.expected.cell) << c.name;
    EXPECT_NEAR(p.x, c.expected.x, 0.01) << c.name;
    EXPECT_NEAR(p.y, c.expected.y, 0.01) << c.name;
    EXPECT_NEAR(p.scale, c.expected.scale, 1e-9) << c.name;
  }
}

TEST(LabelSheets, EveryLabelsWordsLieInsideItsCellAllAtOneScaleAndTheReportOnAPlainPage) {
  ScratchDir dir;
  LayoutFixture f;
  f.port.begin_printout();
  // 32 labels, each naming its number, starting at cell 3: cells 3 to 30, then 1 to 4.
  // Label 7 has a line of 40 characters (4 inches): it decides the scale of every label,
  // 2.5 / 4 (the cell less its inner margins), text of 6.6 pt.
  const std::string wide(40, 'W');
  for (int n = 1; n <= 32; ++n) {
    f.state.working_field(1) = fit_field("LABEL" + std::to_string(n), 50);
    f.state.working_field(2) = n == 7 ? wide : test_field(2);
    print_fixed_label(f.port, f.state, FixedLabel::PL);
  }
  f.port.end_printout();
  f.state.current_file_name = "CLIENTS";
  f.port.begin_printout();
  print_one_record_report(f.port, f.state, 7, "03-05-1993");
  f.port.end_printout();
  ASSERT_EQ(f.sink.jobs().size(), 2u);
  const LabelSheet& sheet = *find_label_sheet("5160");
  const SheetChoice choice{&sheet, 3};
  const std::optional<RenderedPrintout> labels =
      render_job_pdf(f.sink.jobs()[0], {kLetter, &choice});
  ASSERT_TRUE(labels);
  write_file(dir.file("labels.pdf"), labels->pdf);
  write_file(dir.file("report.pdf"), render_job_pdf(f.sink.jobs()[1], {kLetter, &choice})->pdf);
  const double scale = (sheet.label_width - 2 * kCellMargin) / (40 * 7.2);
  EXPECT_NEAR(labels->label_scale, scale, 1e-9);
  EXPECT_EQ(labels->labels_on_sheet, 32);
  EXPECT_EQ(labels->first_cell, 3);
  EXPECT_EQ(labels->next_cell, 5);
  EXPECT_EQ(labels->sheet_pages, 2);
  EXPECT_EQ(labels->plain_pages, 0);
  EXPECT_FALSE(labels->small_text);

  const std::vector<PdfWord> words = words_of(dir.file("labels.pdf"));
  int labels_seen = 0;
  for (const PdfWord& w : words) {
    const std::size_t at = w.text.find("LABEL");
    if (w.text == wide) {
      const double left = sheet.left + 2 * sheet.horizontal_pitch,
                   top = sheet.top + 2 * sheet.vertical_pitch;
      EXPECT_GE(w.x_min, left + kCellMargin - 0.5);
      EXPECT_LE(w.x_max, left + sheet.label_width - kCellMargin + 0.5);
      EXPECT_GE(w.x_max - w.x_min, sheet.label_width - 2 * kCellMargin - 1);  // evenly scaled
      EXPECT_GE(w.y_min, top);
      continue;
    }
    if (at != 0) {
      // Every other word belongs to the label above it: FIELD 2 ... FIELD 5.
      EXPECT_TRUE(w.text == "FIELD" || (w.text.size() == 1 && w.text[0] >= '2' && w.text[0] <= '5'))
          << w.text;
      continue;
    }
    ++labels_seen;
    const int n = std::stoi(w.text.substr(5));
    const int k = 3 - 1 + n - 1;  // cell index from 0, over all sheets
    EXPECT_EQ(w.page, k / 30 + 1) << w.text;
    const int row = (k % 30) / 3, column = k % 3;
    const double left = sheet.left + column * sheet.horizontal_pitch;
    const double top = sheet.top + row * sheet.vertical_pitch;
    EXPECT_GE(w.x_min, left + kCellMargin - 0.5) << w.text;
    EXPECT_LE(w.x_max, left + sheet.label_width - kCellMargin + 0.5) << w.text;
    EXPECT_GE(w.y_min, top + kCellMargin - 0.5) << w.text;
    EXPECT_LE(w.y_max, top + sheet.label_height - kCellMargin + 0.5) << w.text;
    // Every label at the one scale: the word is as wide as its characters at that scale.
    EXPECT_NEAR(w.x_max - w.x_min, scale * 7.2 * static_cast<double>(w.text.size()), 1) << w.text;
  }
  EXPECT_EQ(labels_seen, 32);
  // The field lines of one label stay inside its cell too: the last line of label 1.
  const auto last_line =
      std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "5"; });
  ASSERT_NE(last_line, words.end());
  EXPECT_LE(last_line->y_max, sheet.top + sheet.label_height - kCellMargin + 0.5);
  const std::string info = output_of("pdfinfo " + dir.file("labels.pdf"));
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;

  // The report is no label: a plain page of the paper, at the top of its own page.
  const std::string report_info = output_of("pdfinfo " + dir.file("report.pdf"));
  EXPECT_NE(report_info.find("Pages:           1"), std::string::npos) << report_info;
  EXPECT_NE(output_of("pdftotext " + dir.file("report.pdf") + " -").find("FILE: CLIENTS"),
            std::string::npos);
}

// Every label takes the next cell whatever its size; the one that sets a scale below 6 pt is
// named with what made it so: a line too wide, or too many lines.
TEST(LabelSheets, TheLabelThatMakesTheTextTooSmallIsNamedWithItsWidthOrHeight) {
  const LabelSheet& sheet = *find_label_sheet("5160");  // cells 2.5 x 0.875 in inside
  struct Case {
    const char* name;
    std::vector<LabelExtent> labels;
    const char* reason;  // empty: not small
  };
  const Case cases[] = {
      {"all fit", {{2 * kInch, 0.5 * kInch, "A"}, {2.4 * kInch, 0.8 * kInch, "B"}}, ""},
      {"a little too wide is not small", {{3 * kInch, 0.5 * kInch, "WIDE"}}, ""},
      {"too wide",
       {{1 * kInch, 0.5 * kInch, "A"},
        {4.5 * kInch, 0.5 * kInch, "12 MAIN STREET"},
        {5 * kInch, 0.2 * kInch, "SMALLER STILL"}},
       "labels on 5160 print at 5.2 pt, below 6 pt: label 3's line \"SMALLER STILL\" is 5.00 in "
       "wide, "
       "the cell 2.50 in"},
      {"too many lines",
       {{1 * kInch, 0.5 * kInch, "A"}, {1 * kInch, 2 * kInch, "B"}},
       "labels on 5160 print at 4.6 pt, below 6 pt: label 2 is 2.00 in high, the cell 0.88 in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SheetPlanner planner(sheet, kPrinterTextSize);
    for (const LabelExtent& label : c.labels) planner.add(label);
    EXPECT_EQ(planner.cells_used(), static_cast<int>(c.labels.size()));
    const std::string reason =
        planner.small_text()
            ? planner.small_text()->reason(sheet.name, sheet.label_width - 2 * kCellMargin,
                                           sheet.label_height - 2 * kCellMargin)
            : "";
    EXPECT_EQ(reason, c.reason);
  }
}

TEST(LabelSheets, ALabelThatPrintsNothingStillTakesItsCell) {
  ScratchDir dir;
  // Label 1 is blank lines only (a special label whose line types print nothing but its skip).
  const PrinterJob job{" \r\n \r\nNAME\r\n", {0, 6}};
  const SheetChoice choice{find_label_sheet("5161"), 1};
  write_file(dir.file("s.pdf"), render_job_pdf(job, {kLetter, &choice})->pdf);
  const std::vector<PdfWord> words = words_of(dir.file("s.pdf"));
  ASSERT_EQ(words.size(), 1u);
  EXPECT_GT(words[0].x_min, 4.1875 * kInch);  // cell 2, the right column
  EXPECT_LT(words[0].y_max, 1.5 * kInch);     // of the first row
}

TEST(LabelSheets, TheListAndTheTestPageOfASheet) {
  const std::string list = sheet_list();
  for (const char* name : {"5160", "5161", "5162", "5163", "5164", "L7160", "L7163", "L7651"})
    EXPECT_NE(list.find(name), std::string::npos) << name;
  EXPECT_NE(list.find("5160   Letter 3 x 10 labels of 2-5/8 x 1 in\n"), std::string::npos) << list;

  ScratchDir dir;
  ASSERT_EQ(sheet_test_mode("L7163", dir.file("test.pdf")), 0);
  EXPECT_NE(output_of("pdfinfo " + dir.file("test.pdf")).find("595.276 x 841.89 pts (A4)"),
            std::string::npos);
  // Every cell's number, in its cell.
  const std::vector<PdfWord> words = words_of(dir.file("test.pdf"));
  const LabelSheet& sheet = *find_label_sheet("L7163");
  for (int cell = 1; cell <= sheet.cells(); ++cell) {
    const auto w = std::find_if(words.begin(), words.end(), [&](const PdfWord& x) {
      return x.text == std::to_string(cell) && x.y_min > sheet.top;
    });
    ASSERT_NE(w, words.end()) << cell;
    const int row = (cell - 1) / 2, column = (cell - 1) % 2;
    EXPECT_GT(w->x_min, sheet.left + column * sheet.horizontal_pitch) << cell;
    EXPECT_LT(w->y_max, sheet.top + row * sheet.vertical_pitch + sheet.label_height) << cell;
  }
  EXPECT_EQ(sheet_test_mode("9999", dir.file("no.pdf")), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.file("no.pdf")));
}

}  // namespace
}  // namespace recordia::testing
