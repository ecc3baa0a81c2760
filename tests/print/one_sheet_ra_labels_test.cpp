// The one-sheet return-address labels PZ and PC: both borders byte for byte, the 66-line
// sheet sums, and the sheet completion of the main menu.
#include "print/one_sheet_ra_labels.h"

#include <gtest/gtest.h>

#include "print/layout_fixture.h"

namespace recordia::testing {
namespace {

struct SheetFixture : LayoutFixture {
  SheetFixture() {
    state.company_line_1 = "  ACME CO  ";         // trimmed to 7 characters: column 24
    state.company_line_2 = "1 MAIN STREET";       // 13 characters: 27 - 6.5 = 20.5, to 20
    state.company_line_3 = std::string(35, 'C');  // 35 characters: column 10
  }
};

// side, blanks to column c, text, blanks to column 54, side.
std::string centred(const std::string& side, int column, const std::string& text) {
  return side + blanks(column - 2) + text + blanks(54 - column - static_cast<int>(text.size())) +
         side + NL;
}

std::string label_body(const std::string& side, const std::string& divider) {
  std::string out;
  out += centred(side, 24, "ACME CO");
  out += centred(side, 20, "1 MAIN STREET");
  out += centred(side, 10, std::string(35, 'C'));
  out += side + blanks(52) + side + NL;
  out += side + divider + side + NL;
  out += side + " TO:" + blanks(48) + side + NL;
  // The two blanks leave 50 of the 52 inner columns, so the right side lines up only while
  // test_field gives 50 characters.
  for (int k = 1; k <= 5; ++k) out += side + " " + test_field(k) + " " + side + NL;
  return out;
}

TEST(OneSheetRaLabels, AsteriskBorder) {
  SheetFixture f;
  print_one_sheet_ra_label(f.port, f.state, SheetBorder::Asterisks);
  const std::string expected = std::string(54, '*') + NL + "*" + blanks(52) + "*" + NL +
                               label_body("*", std::string(52, '-')) + "*" + blanks(52) + "*" + NL +
                               std::string(54, '*') + NL + " " + NL;
  const std::string bytes = f.take();
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(lines_of(bytes), 16);
  EXPECT_TRUE(f.state.ra_sheet_started_flag);
  EXPECT_EQ(f.state.ra_labels_on_sheet, 1);
}

TEST(OneSheetRaLabels, BlockGraphicBorderWithCutOffCorners) {
  SheetFixture f;
  print_one_sheet_ra_label(f.port, f.state, SheetBorder::BlockGraphic);
  const std::string block = "\xDB";
  const std::string expected =
      " " + block + std::string(50, '\xDF') + block + NL + block + "\xDF" + blanks(50) + "\xDF" +
      block + NL + label_body(block, std::string(52, '\xCD')) + block + "\xDC" + blanks(50) +
      "\xDC" + block + NL + " " + block + std::string(50, '\xDC') + block + NL + " " + NL;
  EXPECT_EQ(f.take(), expected);
}

TEST(OneSheetRaLabels, AnEmptyCompanyLineIsAnEmptyBorderedLine) {
  SheetFixture f;
  f.state.company_line_3 = "   ";
  print_one_sheet_ra_label(f.port, f.state, SheetBorder::BlockGraphic);
  const std::string bytes = f.take();
  const std::string line5 = "\xDB" + blanks(52) + "\xDB" + NL;
  std::size_t at = 0;
  // Each pass steps over one two-byte line end. Four passes skip the top border, the row below it
  // and two company lines, so at is the start of the third company line.
  for (int line = 1; line < 5; ++line) at = bytes.find(NL, at) + 2;
  EXPECT_EQ(bytes.substr(at, line5.size()), line5);
}

TEST(OneSheetRaLabels, EverySheetIs66LinesWhateverTheMixAndTheCompletion) {
  struct Case {
    const char* labels;  // Z or C per label
    bool complete;       // then the main-menu entry completes the sheet
    int lines;
  };
  const Case cases[] = {
      {"ZZZ", false, 66}, {"ZCZ", true, 66},       {"C", true, 66},
      {"CZ", true, 66},   {"ZZZZ", true, 66 + 66}, {"", true, 0},
  };
  for (const Case& c : cases) {
    SheetFixture f;
    std::vector<int> per_label;
    for (const char* p = c.labels; *p; ++p) {
      print_one_sheet_ra_label(f.port, f.state,
                               *p == 'Z' ? SheetBorder::Asterisks : SheetBorder::BlockGraphic);
      per_label.push_back(lines_of(f.take()));
    }
    int total = 0;
    for (int lines : per_label) total += lines;
    if (c.complete) {
      complete_ra_sheet(f.port, f.state);
      total += lines_of(f.take());
    }
    EXPECT_EQ(total, c.lines) << c.labels;
    EXPECT_FALSE(f.state.ra_sheet_started_flag) << c.labels;
    EXPECT_EQ(f.state.ra_labels_on_sheet, 0) << c.labels;
  }
  // The third label ends with the 18-line feed.
  SheetFixture f;
  for (int i = 0; i < 3; ++i) print_one_sheet_ra_label(f.port, f.state, SheetBorder::Asterisks);
  const std::string bytes = f.take();
  EXPECT_EQ(bytes.substr(bytes.size() - 22), std::string(" ") + NL + lf(17) + NL);
}

TEST(OneSheetRaLabels, CompletionFeeds50Or34LinesAndADeadPrinterIsReportedOnce) {
  for (int labels : {1, 2}) {
    SheetFixture f;
    for (int i = 0; i < labels; ++i)
      print_one_sheet_ra_label(f.port, f.state, SheetBorder::Asterisks);
    f.take();
    FailingSink dead(57);
    f.port.set_sink(dead);
    EXPECT_THROW(complete_ra_sheet(f.port, f.state), BasicError);
    EXPECT_FALSE(f.state.ra_sheet_started_flag);
    EXPECT_NO_THROW(complete_ra_sheet(f.port, f.state));
    EXPECT_EQ(dead.writes, 1);

    SheetFixture g;
    for (int i = 0; i < labels; ++i)
      print_one_sheet_ra_label(g.port, g.state, SheetBorder::Asterisks);
    g.take();
    complete_ra_sheet(g.port, g.state);
    EXPECT_EQ(g.take(), lf(labels == 1 ? 49 : 33) + NL);
  }
}

TEST(OneSheetRaLabels, ALabelTheDeadPrinterRefusedIsNotCountedOnTheSheet) {
  for (int before : {0, 1, 2}) {
    SheetFixture f;
    for (int i = 0; i < before; ++i)
      print_one_sheet_ra_label(f.port, f.state, SheetBorder::Asterisks);
    f.take();
    FailingSink dead(27);
    f.port.set_sink(dead);
    EXPECT_THROW(print_one_sheet_ra_label(f.port, f.state, SheetBorder::BlockGraphic), BasicError);
    EXPECT_TRUE(f.state.ra_sheet_started_flag) << before;
    EXPECT_EQ(f.state.ra_labels_on_sheet, before) << before;
  }
  // After a refused first label the main-menu entry has nothing to feed.
  SheetFixture f;
  FailingSink dead(27);
  f.port.set_sink(dead);
  EXPECT_THROW(print_one_sheet_ra_label(f.port, f.state, SheetBorder::Asterisks), BasicError);
  EXPECT_NO_THROW(complete_ra_sheet(f.port, f.state));
  EXPECT_EQ(dead.writes, 1);
}

TEST(OneSheetRaLabels, AFailedSheetEndFeedDoesNotLeaveAFullSheetCounted) {
  SheetFixture f;
  print_one_sheet_ra_label(f.port, f.state, SheetBorder::Asterisks);
  print_one_sheet_ra_label(f.port, f.state, SheetBorder::Asterisks);
  FailingSink dying(27, 1);  // takes the third label's lines, then dies
  f.port.set_sink(dying);
  EXPECT_THROW(print_one_sheet_ra_label(f.port, f.state, SheetBorder::Asterisks), BasicError);
  // The one accepted write holds the label without its closing blank line; the failure comes after
  // it.
  EXPECT_EQ(lines_of(dying.bytes), 15);
  // The sheet is closed in the state although its feed failed, so the next label begins a new
  // sheet instead of being a fourth on this one.
  EXPECT_EQ(f.state.ra_labels_on_sheet, 0);
  EXPECT_FALSE(f.state.ra_sheet_started_flag);
}

}  // namespace
}  // namespace recordia::testing
