#include "platform/printer_port.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/jumps.h"

namespace recordia {
namespace {

// The sink must be declared before the port: members are built in order of declaration, and the
// port is constructed from the sink.
struct PortFixture {
  MemoryPrinterSink sink;
  PrinterPort port{sink};
  std::string bytes() {
    port.flush();
    return sink.bytes();
  }
};

// The 29 characters leave the column at 30, beyond 27, so the port starts a new line and sends 26
// blanks to reach column 27.
TEST(PrinterPort, TabLeftOfTheColumnStartsANewLine) {
  PortFixture f;
  f.port.print_text(std::string(29, 'x'));
  ASSERT_EQ(f.port.column(), 30);
  f.port.print_tab(27);
  EXPECT_EQ(f.bytes(), std::string(29, 'x') + "\r\n" + std::string(26, ' '));
}

TEST(PrinterPort, TabToTheCurrentColumnSendsNothingAndOutOfRangeMeansColumnOne) {
  PortFixture f;
  f.port.print_tab(1);
  f.port.print_tab(0);
  f.port.print_tab(300);
  EXPECT_EQ(f.bytes(), "");
}

// After 74 characters the column is 75, and ten more would end in column 75 + 10 - 1 = 84. The
// whole text moves to the next line, leaving the column at 11.
TEST(PrinterPort, TextThatWouldRunPastColumn80StartsOnANewLine) {
  PortFixture f;
  f.port.print_text(std::string(74, 'a'));
  f.port.print_text("0123456789");
  EXPECT_EQ(f.bytes(), std::string(74, 'a') + "\r\n0123456789");
  EXPECT_EQ(f.port.column(), 11);
}

TEST(PrinterPort, Column80PrintedBreaksAtOnceAtWidth80ButNeverAt255) {
  PortFixture f;
  f.port.print_text(std::string(80, 'b'));
  EXPECT_EQ(f.bytes(), std::string(80, 'b') + "\r\n");
  PortFixture wide;
  wide.port.set_line_width(255);
  wide.port.print_text(std::string(120, 'c'));
  EXPECT_EQ(wide.bytes(), std::string(120, 'c'));
}

TEST(PrinterPort, ControlBytesDoNotAdvanceTheColumn) {
  PortFixture f;
  f.port.ribbon_colour(1);
  f.port.print_text(std::string(50, 'd'));
  // The ribbon command is ESC, r and 1. The r is a printable byte and counts, so the column is 1 +
  // 1 + 50 = 52.
  EXPECT_EQ(f.port.column(), 52);
  EXPECT_EQ(f.bytes().substr(0, 3), std::string("\x1br\x01"));
}

TEST(PrinterPort, NumbersAdvancesAndLineFeeds) {
  PortFixture f;
  f.port.print_number(12);
  f.port.new_line();
  f.port.advance_lines(3);
  f.port.line_feeds(2);
  // The number goes out with a blank on either side.
  EXPECT_EQ(f.bytes(), " 12 \r\n\n\n\r\n\n\n");
}

// The rules one byte at a time, as the printer stream states them: the reference the port's
// runs of bytes must match.
struct ByteModel {
  std::string bytes;
  int column = 1;
  int width = 80;
  void new_line() {
    bytes += "\r\n";
    column = 1;
  }
  // At width 80 a text that would cross column 80 first moves to a new line, but only if it has at
  // most 80 printable bytes; a longer one would not fit on any line and is broken where it reaches
  // the edge.
  void print_text(std::string_view text) {
    if (width == 80) {
      int length = 0;
      for (char b : text) length += static_cast<unsigned char>(b) >= 32 ? 1 : 0;
      if (length <= 80 && column + length - 1 > 80) new_line();
    }
    for (char b : text) {
      bytes += b;
      // Bytes below 32 are sent without moving the column, so they can never cause the break
      // below.
      if (static_cast<unsigned char>(b) < 32) continue;
      // The break comes right after the byte in column 80, not before the next one. At width 255
      // the column just goes on growing.
      if (++column > 80 && width == 80) new_line();
    }
  }
};

TEST(PrinterPort, TextsGoOnInRunsWithTheColumnAndLineBreakRules) {
  struct Case {
    const char* what;
    int width;
    std::vector<std::string> texts;
    std::string expected;
    int column;
  };
  const std::string esc_r1 = "\x1br\x01";
  const Case cases[] = {
      {"a text ending in column 79", 80, {std::string(79, 'a')}, std::string(79, 'a'), 80},
      {"a text ending in column 80 breaks at once",
       80,
       {std::string(79, 'a'), "b"},
       std::string(79, 'a') + "b\r\n",
       1},
      {"control bytes after column 80 go on the next line",
       80,
       {std::string(80, 'a') + "\x12\x1b"
                               "F"},
       std::string(80, 'a') + "\r\n\x12\x1b"
                              "F",
       2},
      {"a text longer than 80 is broken, not moved",
       80,
       {"xy", std::string(170, 'c')},
       "xy" + std::string(78, 'c') + "\r\n" + std::string(80, 'c') + "\r\n" + std::string(12, 'c'),
       13},
      {"control bytes do not count towards the 80",
       80,
       {std::string(70, 'a'), esc_r1 + std::string(9, 'd')},
       std::string(70, 'a') + esc_r1 + std::string(9, 'd') + "\r\n",
       1},
      {"a text that would run past 80 moves to a new line",
       80,
       {std::string(75, 'a'),
        "\x0f"
        "0123456789"},
       std::string(75, 'a') + "\r\n\x0f"
                              "0123456789",
       11},
      {"only control bytes never break",
       80,
       {std::string(80, 'a'), "\x12\x12"},
       std::string(80, 'a') + "\r\n\x12\x12",
       1},
      {"width 255 never breaks",
       255,
       {std::string(200, 'w'), std::string(100, 'v')},
       std::string(200, 'w') + std::string(100, 'v'),
       301},
  };
  for (const Case& c : cases) {
    PortFixture f;
    f.port.set_line_width(c.width);
    for (const std::string& t : c.texts) f.port.print_text(t);
    EXPECT_EQ(f.bytes(), c.expected) << c.what;
    EXPECT_EQ(f.port.column(), c.column) << c.what;
  }
}

TEST(PrinterPort, RunsGiveTheBytesOfTheRulesAppliedOneByteAtATime) {
  // Texts of printable and control bytes, of every length up to 200, at both widths, with
  // new lines between them, against the one-byte-at-a-time reference.
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    PortFixture f;
    ByteModel model;
    const int width = round % 2 == 0 ? 80 : 255;
    f.port.set_line_width(width);
    model.width = width;
    for (int step = 0; step < 40; ++step) {
      const unsigned kind = random() % 8;
      if (kind == 0) {
        f.port.new_line();
        model.new_line();
        continue;
      }
      if (kind == 1 && round % 4 == 1) {
        // Back to width 80 past column 80: the next printable byte starts a new line.
        const int other = model.width == 80 ? 255 : 80;
        f.port.set_line_width(other);
        model.width = other;
        continue;
      }
      std::string text(random() % 201, ' ');
      for (char& b : text)
        b = static_cast<char>(random() % 6 == 0 ? random() % 32 : 32 + random() % 224);
      f.port.print_text(text);
      model.print_text(text);
      ASSERT_EQ(f.port.column(), model.column) << "round " << round << " step " << step;
    }
    ASSERT_EQ(f.bytes(), model.bytes) << "round " << round;
  }
}

// Field text: characters at codes 1 to 31 and 127 go inside ESC ( ^ n1 n2, one command for a
// run of them, each taking the one column it prints in; everything else as print_text sends it.
TEST(PrinterPort, AFieldsControlCodesGoAsCharactersAndTakeOneColumnEach) {
  using namespace std::string_literals;
  const std::string esc = "\x1b(^";
  struct Case {
    const char* name;
    int line_width;
    int start_column;  // blanks printed first, as print_text
    std::string field;
    std::string sent;  // after the blanks
    int column;        // the print column afterwards
  };
  const Case cases[] = {
      {"no control code: the bytes of print_text", 80, 1, "MARGARET O'BRIEN  ",
       "MARGARET O'BRIEN  ", 19},
      {"a form feed between letters", 80, 1,
       "A\x0c"
       "B",
       "A" + esc + "\x01\x00\x0c"s + "B", 4},
      {"a run of two in one command", 80, 1,
       "\x1b\x1b"
       "X",
       esc + "\x02\x00\x1b\x1b"s + "X", 4},
      {"DEL and the last code below a blank", 80, 1, "\x7f\x1f", esc + "\x02\x00\x7f\x1f"s, 3},
      {"NUL is no command a field can give: sent as it is", 80, 1, "A\0B"s, "A\0B"s, 3},
      {"a field that would run past column 80 starts a new line first", 80, 75,
       "\x0c"
       "23456789X",
       "\r\n" + esc + "\x01\x00\x0c"s + "23456789X", 11},
      {"the character in column 80 is followed by a new line at once", 80, 79, "A\x0e",
       "A" + esc + "\x01\x00\x0e"s + "\r\n", 1},
      {"a run cut by the break at column 80 goes on in a command of its own", 80, 1,
       std::string(79, 'x') + "\x01\x02",
       std::string(79, 'x') + esc + "\x01\x00\x01"s + "\r\n" + esc + "\x01\x00\x02"s, 2},
      {"line width 255 never breaks", 255, 75,
       "\x0c"
       "23456789X",
       esc + "\x01\x00\x0c"s + "23456789X", 85},
  };
  for (const Case& c : cases) {
    PortFixture f;
    f.port.set_line_width(c.line_width);
    const std::string blanks(static_cast<std::size_t>(c.start_column - 1), ' ');
    f.port.print_text(blanks);
    f.port.print_field(c.field);
    EXPECT_EQ(f.port.column(), c.column) << c.name;
    EXPECT_EQ(f.bytes(), blanks + c.sent) << c.name;
  }
}

TEST(PrinterPort, ATabAfterAFieldWithControlCodesCountsEachAsOneColumn) {
  PortFixture f;
  f.port.print_field(
      "\x0c\x0e"
      "AB");  // four characters printed: the tab to 10 adds five
  f.port.print_tab(10);
  f.port.print_text("|");
  EXPECT_EQ(f.bytes(), std::string("\x1b(^\x02\x00\x0c\x0e"
                                   "AB",
                                   9) +
                           "     |");
}

TEST(PrinterPort, AFailingSinkLosesOnlyThatPrintout) {
  struct FailingOnce : PrinterSink {
    bool fail = true;
    std::string bytes;
    void write(std::string_view b) override {
      if (fail) {
        // Cleared before the throw, so the next write succeeds.
        fail = false;
        throw BasicError{27};
      }
      bytes.append(b);
    }
  } sink;
  PrinterPort port(sink);
  port.print_text("lost");
  // Printing only stores the text, so the error surfaces at the flush. The port must then drop
  // what it held, or "lost" would come out ahead of "kept".
  EXPECT_THROW(port.flush(), BasicError);
  port.print_text("kept");
  port.flush();
  EXPECT_EQ(sink.bytes, "kept");
}

}  // namespace
}  // namespace recordia
