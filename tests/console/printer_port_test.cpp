/*
 * Checks the bytes a printer port sends and the column it keeps while sending them. Each test
 * prints through a port into a memory sink and compares the collected bytes, which are read only
 * after a flush. Columns count from 1, and the tests use the port's initial width of 80 unless
 * they set another.
 */
#include "shell/console/printer_port.h"

#include <gtest/gtest.h>

namespace recordia {
namespace {

// The sink is declared before the port because members are built in that order and the port is
// built on it.
struct PortFixture {
  MemoryPrinterSink sink;
  PrinterPort port{sink};
  std::string bytes() {
    port.flush();
    return sink.bytes();
  }
};

// After 29 characters the column is 30, so column 27 can only be reached on a new line, behind 26
// blanks.
TEST(PrinterPort, TabLeftOfTheColumnStartsANewLine) {
  PortFixture f;
  f.port.print_text(std::string(29, 'x'));
  ASSERT_EQ(f.port.column(), 30);
  f.port.print_tab(27);
  EXPECT_EQ(f.bytes(), std::string(29, 'x') + "\r\n" + std::string(26, ' '));
}

// 0 and 300 count as column 1, where the port already stands.
TEST(PrinterPort, TabToTheCurrentColumnSendsNothingAndOutOfRangeMeansColumnOne) {
  PortFixture f;
  f.port.print_tab(1);
  f.port.print_tab(0);
  f.port.print_tab(300);
  EXPECT_EQ(f.bytes(), "");
}

// 74 and 10 characters make 84, so the break goes before the whole second text, not inside it. Its
// 10 characters then leave the column at 11.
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
  // The colour sequence is ESC, r and the byte 1. Only the printable r moves the column, so 1 + 1
  // + 50 gives 52.
  EXPECT_EQ(f.port.column(), 52);
  EXPECT_EQ(f.bytes().substr(0, 3), std::string("\x1br\x01"));
}

// The number 12 goes out as four bytes, with a blank on either side.
TEST(PrinterPort, NumbersAdvancesAndLineFeeds) {
  PortFixture f;
  f.port.print_number(12);
  f.port.new_line();
  f.port.advance_lines(3);
  f.port.line_feeds(2);
  EXPECT_EQ(f.bytes(), " 12 \r\n\n\n\r\n\n\n");
}

}  // namespace
}  // namespace recordia
