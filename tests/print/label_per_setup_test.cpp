// The special label printer: field lines by line type, tab and colour, the skip rules, the
// three return-address headers with and without colour, and the kind selection.
#include "print/label_per_setup.h"

#include <gtest/gtest.h>

#include <functional>

#include "print/layout_fixture.h"

namespace recordia::testing {
namespace {

std::string ribbon(int n) { return std::string("\x1br") + static_cast<char>(n); }
const std::string kEmphOn =
    "\x1b"
    "E";
const std::string kEmphOff =
    "\x1b"
    "F";
const std::string kBorder(33, '\xCD');

// The setup of the edge cases: lines to print 3, skip 3, length 5, types S, tabs 5.
void base_setup(State& s) {
  s.lines_to_print = "3";
  s.lines_to_skip = "3";
  s.special_label_length = 5;
  for (auto& type : s.line_type) type = "S";
  for (auto& tab : s.line_tab) tab = "5";
  s.company_line_1 = "ACME CO";
  s.company_line_2 = "1 MAIN ST, TOWN";
  s.company_line_3 = "SUITE 5";
  s.colour_printing_flag = "N";
}

void colour_on(State& s) {
  s.colour_printing_flag = "Y";
  s.return_address_colour_code = 2;
}

std::string plain_line(int k, int column = 5) { return blanks(column - 1) + test_field(k) + NL; }
std::string coloured_line(int k, int colour, int column = 5) {
  return blanks(column - 1) + ribbon(colour) + test_field(k) + ribbon(0) + NL;
}

struct SpecialCase {
  const char* name;
  std::function<void(State&)> setup;
  ReturnAddressKind kind;
  std::string expected;
  int lines;
};

TEST(SpecialLabel, FieldLinesTypesTabsAndSkips) {
  using K = ReturnAddressKind;
  const SpecialCase cases[] = {
      {"three lines, skip 3", [](State&) {}, K::None,
       plain_line(1) + plain_line(2) + plain_line(3) + lf(2) + NL, 6},
      {"colour mode, line colour 1 is red",
       [](State& s) {
         colour_on(s);
         s.line_colour[0] = 1;
       },
       K::None, coloured_line(1, 1) + coloured_line(2, 0) + coloured_line(3, 0) + lf(2) + NL, 6},
      {"emphasized line 3 from column 20",
       [](State& s) {
         s.line_type[2] = "M";
         s.line_tab[2] = "20";
       },
       K::None,
       plain_line(1) + plain_line(2) + blanks(19) + kEmphOn + test_field(3) + kEmphOff + NL +
           lf(2) + NL,
       6},
      {"an unknown type prints no line at all", [](State& s) { s.line_type[1] = "X"; }, K::None,
       plain_line(1) + plain_line(3) + lf(2) + NL, 5},
      {"expanded and condensed, empty type is standard",
       [](State& s) {
         s.line_type[0] = "E";
         s.line_type[1] = "C";
         s.line_type[2] = "";
       },
       K::None,
       blanks(4) + "\x1b\x0e" + test_field(1) + "\x14" + NL + blanks(4) + "\x1b\x0f" +
           test_field(2) + "\x12" + NL + plain_line(3) + lf(2) + NL,
       6},
      {"expanded and condensed in colour",
       [](State& s) {
         colour_on(s);
         s.line_type[0] = "E";
         s.line_type[1] = "C";
         s.line_colour[1] = 6;
       },
       K::None,
       blanks(4) + ribbon(0) + "\x1b\x0e" + test_field(1) + "\x14" + ribbon(0) + NL + blanks(4) +
           ribbon(6) + "\x1b\x0f" + test_field(2) + "\x12" + ribbon(0) + NL + coloured_line(3, 0) +
           lf(2) + NL,
       6},
      {"skip of one line is a blank line",
       [](State& s) {
         s.lines_to_skip = "1";
         s.special_label_length = 3;
       },
       K::None, plain_line(1) + plain_line(2) + plain_line(3) + " " + NL, 4},
      {"skip of 0 sends nothing", [](State& s) { s.lines_to_skip = "0"; }, K::None,
       plain_line(1) + plain_line(2) + plain_line(3), 3},
      {"negative skip sends nothing", [](State& s) { s.lines_to_skip = "-2"; }, K::None,
       plain_line(1) + plain_line(2) + plain_line(3), 3},
      {"fractional lines to print prints all six",
       [](State& s) {
         s.lines_to_print = "2.5";
         s.lines_to_skip = "";
       },
       K::None,
       plain_line(1) + plain_line(2) + plain_line(3) + plain_line(4) + plain_line(5) +
           plain_line(6),
       6},
      {"tab 0 and a word give column 1, tab 300 column 1",
       [](State& s) {
         s.line_tab[0] = "";
         s.line_tab[1] = "ABC";
         s.line_tab[2] = "300";
         s.lines_to_skip = "";
       },
       K::None, plain_line(1, 1) + plain_line(2, 1) + plain_line(3, 1), 3},
      {"width 255: a line from column 200 is not broken",
       [](State& s) {
         s.line_tab[0] = "200";
         s.lines_to_print = "1";
         s.lines_to_skip = "";
       },
       K::None, plain_line(1, 200), 1},
  };
  for (const SpecialCase& c : cases) {
    LayoutFixture f;
    base_setup(f.state);
    c.setup(f.state);
    print_special_label(f.port, f.state, c.kind);
    const std::string bytes = f.take();
    EXPECT_EQ(bytes, c.expected) << c.name;
    EXPECT_EQ(lines_of(bytes), c.lines) << c.name;
    EXPECT_EQ(f.port.line_width(), 255) << c.name;
  }
}

// Field 5 with characters 2 to 6 blank.
const std::string kBlankField5 = "X" + blanks(49);

// Five field lines (print 5) with fields 1 to 5 at column 1, for the header cases.
std::string five_lines(const std::string& field_5 = test_field(5)) {
  std::string out;
  for (int k = 1; k <= 4; ++k) out += test_field(k) + NL;
  return out + field_5 + NL;
}
std::string five_coloured_lines(const std::string& field_5 = test_field(5)) {
  std::string out;
  for (int k = 1; k <= 4; ++k) out += ribbon(0) + test_field(k) + ribbon(0) + NL;
  return out + ribbon(0) + field_5 + ribbon(0) + NL;
}

void header_setup(State& s, const char* skip, double length) {
  s.lines_to_print = "5";
  s.lines_to_skip = skip;
  s.special_label_length = length;
  for (auto& tab : s.line_tab) tab = "1";
}

std::string company(const std::string& text, bool colour, bool first) {
  if (!colour) return kEmphOn + text + kEmphOff + NL;
  return (first ? "\x12" : "") + ribbon(2) + kEmphOn + text + kEmphOff + ribbon(0) + NL;
}

TEST(SpecialLabel, ReturnAddressHeaders) {
  using K = ReturnAddressKind;
  const std::string co1 = "ACME CO", co2 = "1 MAIN ST, TOWN", co3 = "SUITE 5";
  const std::string border_plain = "\x12" + kBorder + NL;
  const std::string border_colour = "\x12" + ribbon(2) + kBorder + ribbon(0) + NL;
  auto blank_field_5 = [](State& s) { s.working_field(5) = kBlankField5; };
  const SpecialCase cases[] = {
      {"small, colour, field 5 blank in 2-6: TO: replaces the skip",
       [&](State& s) {
         header_setup(s, "1", 5);
         colour_on(s);
         blank_field_5(s);
       },
       K::Small,
       company(co1, true, true) + company(co2, true, false) + border_colour + "TO:" + NL +
           five_coloured_lines(kBlankField5),
       9},
      {"small, no colour: never TO:, the skip is printed",
       [&](State& s) {
         header_setup(s, "1", 5);
         blank_field_5(s);
       },
       K::Small,
       company(co1, false, true) + company(co2, false, false) + border_plain +
           five_lines(kBlankField5) + " " + NL,
       9},
      {"small, colour, text in field 5: no TO:, the skip is printed",
       [&](State& s) {
         header_setup(s, "1", 5);
         colour_on(s);
       },
       K::Small,
       company(co1, true, true) + company(co2, true, false) + border_colour +
           five_coloured_lines() + " " + NL,
       9},
      {"small, colour, short field 5: no TO:",
       [&](State& s) {
         header_setup(s, "1", 5);
         colour_on(s);
         s.working_field(5) = "X";
       },
       K::Small,
       company(co1, true, true) + company(co2, true, false) + border_colour +
           five_coloured_lines("X") + " " + NL,
       9},
      {"large bordered, no colour", [](State& s) { header_setup(s, "7", 11); }, K::LargeBordered,
       company(co1, false, true) + company(co2, false, false) + company(co3, false, false) +
           " \r\n \r\n \x12\r\n" + five_lines() + lf(6) + NL,
       18},
      {"large bordered, colour",
       [](State& s) {
         header_setup(s, "7", 11);
         colour_on(s);
       },
       K::LargeBordered,
       company(co1, true, true) + company(co2, true, false) + company(co3, true, false) +
           " \r\n \r\n \r\n" + five_coloured_lines() + lf(6) + NL,
       18},
      {"large blank, no colour", [](State& s) { header_setup(s, "6", 10); }, K::LargeBlank,
       company(co1, false, true) + company(co2, false, false) + company(co3, false, false) +
           border_plain + " \r\nTO:\r\n \x12\r\n" + five_lines() + lf(5) + NL,
       18},
      {"large blank, colour",
       [](State& s) {
         header_setup(s, "6", 10);
         colour_on(s);
       },
       K::LargeBlank,
       company(co1, true, true) + company(co2, true, false) + company(co3, true, false) +
           border_colour + " \r\nTO:\r\n \r\n" + five_coloured_lines() + lf(5) + NL,
       18},
  };
  for (const SpecialCase& c : cases) {
    LayoutFixture f;
    base_setup(f.state);
    c.setup(f.state);
    print_special_label(f.port, f.state, c.kind);
    const std::string bytes = f.take();
    EXPECT_EQ(bytes, c.expected) << c.name;
    EXPECT_EQ(lines_of(bytes), c.lines) << c.name;
  }
}

TEST(SpecialLabel, AColourThatIsNotOneByteStopsAtItsLineWithError5) {
  for (double colour : {256.0, -1.0, 1e30, 255.5, -0.51}) {
    LayoutFixture f;
    base_setup(f.state);
    colour_on(f.state);
    f.state.line_colour[1] = colour;
    try {
      print_special_label(f.port, f.state, ReturnAddressKind::None);
      ADD_FAILURE() << colour;
    } catch (const BasicError& e) {
      EXPECT_EQ(e.number, 5);
    }
    // Line 1 was sent; nothing of line 2.
    EXPECT_EQ(f.take(), coloured_line(1, 0)) << colour;
  }
  // A colour that rounds to a byte is sent as that byte.
  for (const auto& [colour, byte] : {std::pair{-0.5, 0}, {255.4, 255}, {2.5, 2}, {3.5, 4}}) {
    LayoutFixture f;
    base_setup(f.state);
    colour_on(f.state);
    f.state.line_colour[0] = colour;
    f.state.lines_to_print = "1";
    f.state.lines_to_skip = "";
    print_special_label(f.port, f.state, ReturnAddressKind::None);
    EXPECT_EQ(f.take(), coloured_line(1, byte)) << colour;
  }
  // Without colour the line colour is not used.
  LayoutFixture f;
  base_setup(f.state);
  f.state.line_colour[1] = 300;
  EXPECT_NO_THROW(print_special_label(f.port, f.state, ReturnAddressKind::None));
  // A return-address colour outside 0-255 stops the label before its header.
  LayoutFixture g;
  base_setup(g.state);
  colour_on(g.state);
  g.state.return_address_colour_code = 999;
  EXPECT_THROW(print_special_label(g.port, g.state, ReturnAddressKind::Small), BasicError);
  EXPECT_EQ(g.take(), "");
}

TEST(SpecialLabel, TheKindComesFromTheSearchActionsFirstThenTheRaLabelType) {
  using K = ReturnAddressKind;
  using A = FoundRecordAction;
  struct Case {
    A action;
    int type;
    K kind;
  };
  const Case cases[] = {
      {A::scan_edit, 0, K::None},
      {A::scan_edit, 1, K::Small},
      {A::scan_edit, 2, K::LargeBordered},
      {A::scan_edit, 3, K::LargeBlank},
      {A::scan_edit, 7, K::Small},
      {A::scan_edit, -1, K::Small},
      {A::special_labels, 2, K::LargeBordered},
      {A::large_bordered_ra, 0, K::LargeBordered},
      {A::small_blank_ra, 0, K::Small},
      {A::large_blank_ra, 2, K::LargeBlank},
      {A::small_blank_ra, 3, K::Small},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(return_address_kind(c.action, c.type), c.kind)
        << static_cast<int>(c.action) << " type " << c.type;
  }
}

}  // namespace
}  // namespace recordia::testing

namespace recordia {
namespace {

TEST(LabelSkip, CountsAreWholeNumbersHalvesToEven) {
  struct Case {
    const char* print;
    const char* skip;
    double length;
    std::string bytes;
  } cases[] = {
      {"3", "1", 3, " \r\n"},      {"3", "3", 5, "\n\n\r\n"},
      {"2.5", "2", 4, "\n\n\r\n"},                          // 1.5 line feeds round to 2
      {"2.5", "2", 3, "\r\n"},                              // .5 rounds to 0
      {"3", "0", 5, ""},           {"3", "2", -9, "\r\n"},  // a damaged length sends no line feeds
  };
  for (const Case& c : cases) {
    MemoryPrinterSink sink;
    PrinterPort port(sink);
    State s;
    s.lines_to_print = c.print;
    s.lines_to_skip = c.skip;
    s.special_label_length = c.length;
    print_label_skip(port, s);
    port.flush();
    EXPECT_EQ(sink.bytes(), c.bytes) << c.print << "/" << c.skip << "/" << c.length;
  }
}

}  // namespace
}  // namespace recordia
