// The ten fixed label layouts, byte for byte, with their label heights.
#include <gtest/gtest.h>

#include "print/layout_fixture.h"
#include "print/standard_labels.h"

namespace recordia::testing {
namespace {

std::string fields(int from, int to) {
  std::string out;
  for (int k = from; k <= to; ++k) out += test_field(k) + NL;
  return out;
}

// The lines member counts line feed bytes, the paper advance, and not the lines that show text.
struct LabelCase {
  FixedLabel layout;
  const char* name;
  std::string expected;
  int lines;
};

TEST(FixedLabels, EachLayoutSendsItsBytesAndFillsItsLabel) {
  const std::string six_lpi =
      "\x1b"
      "A\x0c\x1b"
      "2";
  const LabelCase cases[] = {
      {FixedLabel::PL, "PL", fields(1, 5) + " " + NL, 6},
      {FixedLabel::P8, "P8",
       "\x1b"
       "0" +
           fields(1, 6) + " " + NL + " " + six_lpi + NL,
       8},
      {FixedLabel::PH, "PH",
       "\x1b\x0f\x1b"
       "0" +
           fields(1, 6) + " " + NL + " " + six_lpi + "\x12" + NL,
       8},
      {FixedLabel::PQ, "PQ", "\x1b\x0f" + fields(1, 5) + "\x12 " + NL, 6},
      {FixedLabel::PJ, "PJ", fields(1, 5) + " \r\n \r\n \r\n \r\n", 9},
      {FixedLabel::PK, "PK", fields(1, 6) + " \r\n \r\n \r\n", 9},
      {FixedLabel::PN, "PN", "\x0f" + fields(1, 5) + " \r\n \r\n \r\n \x12\r\n", 9},
      {FixedLabel::P7, "P7", "\x0f" + fields(1, 6) + " \r\n \r\n \x12\r\n", 9},
      {FixedLabel::PM, "PM", "\x1b\x0f" + fields(1, 5) + "\x12" + lf(3) + NL, 9},
      {FixedLabel::P6, "P6", "\x1b\x0f" + fields(1, 6) + " \r\n \r\n \x12\r\n", 9},
  };
  for (const LabelCase& c : cases) {
    LayoutFixture f;
    print_fixed_label(f.port, f.state, c.layout);
    const std::string bytes = f.take();
    EXPECT_EQ(bytes, c.expected) << c.name;
    EXPECT_EQ(lines_of(bytes), c.lines) << c.name;
    EXPECT_EQ(f.port.column(), 1) << c.name;
  }
}

TEST(FixedLabels, FieldsAreSentUnchangedWhateverTheLineWidth) {
  // Short, full and blank fields go out as they are, at width 80 and at 255.
  for (int width : {80, 255}) {
    LayoutFixture f;
    f.port.set_line_width(width);
    f.state.working_field(1) = "A" + blanks(49);
    // An empty field still sends its CR LF, so the lines below it keep their places on the label.
    f.state.working_field(2) = "";
    f.state.working_field(3) = "SHORT";
    f.state.working_field(4) = blanks(50);
    f.state.working_field(5) = std::string(50, 'Z');
    print_fixed_label(f.port, f.state, FixedLabel::PL);
    EXPECT_EQ(f.take(), "A" + blanks(49) + NL + NL + "SHORT" + NL + blanks(50) + NL +
                            std::string(50, 'Z') + NL + " " + NL)
        << width;
  }
}

// A P8 label has eight lines, so a port that wrote line by line would reach 24 writes for the
// three labels instead of 3.
TEST(FixedLabels, EachLabelIsOneWriteToThePrinter) {
  LayoutFixture f;
  struct CountingSink : PrinterSink {
    void write(std::string_view) override { ++writes; }
    int writes = 0;
  } counting;
  f.port.set_sink(counting);
  for (int i = 0; i < 3; ++i) print_fixed_label(f.port, f.state, FixedLabel::P8);
  EXPECT_EQ(counting.writes, 3);
}

}  // namespace
}  // namespace recordia::testing
