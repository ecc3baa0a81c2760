// The listing by record number: its range rules, page geometry and prompts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/conversions.h"
#include "platform/jumps.h"
#include "sort/listing_by_record.h"
#include "support/program_fixture.h"

namespace recordia::testing {
namespace {

const std::string kCrLf = "\r\n";

class ListingByRecordTest : public ProgramTest {
 protected:
  void SetUp() override {
    std::vector<std::array<std::string, 6>> records;
    for (int r = 1; r <= 12; ++r) {
      const std::string name = "Record " + std::to_string(r);
      records.push_back({name, name + "/2", name + "/3", name + "/4", name + "/5", name + "/6"});
    }
    records[5] = {"", "", "", "", "", ""};  // a deleted record is printed all the same
    make_data_file("LIST", records);
    run("LIST");
  }

  // Runs the listing with the keys; true when it ended at the main menu.
  bool listing(const std::string& keys) {
    terminal.type(keys);
    printer_sink.clear();
    try {
      return listing_by_record_number(app) == Next::main_menu;
    } catch (const ScriptEnded&) {
      return false;
    }
  }

  // The record numbers of the block entries printed, in order, and the number of paper lines.
  std::vector<int> numbers_printed() const {
    std::vector<int> numbers;
    const std::string& bytes = printed();
    for (std::size_t at = 0; at < bytes.size();) {
      std::size_t end = bytes.find('\n', at);
      std::string line = bytes.substr(at, end - at);
      if (line.size() > 13 && line.substr(0, 4) == "    " && line[4] == ' ' && line[5] != ' ')
        numbers.push_back(static_cast<int>(numeric_value(line.substr(4, 9))));
      at = end + 1;
    }
    return numbers;
  }
  long paper_lines() const {
    return static_cast<long>(std::count(printed().begin(), printed().end(), '\n'));
  }
};

TEST_F(ListingByRecordTest, RangesOfTheListing) {
  struct Case {
    std::string first, last;
    std::vector<int> numbers;
    long lines;
  };
  const Case cases[] = {
      {"5", "7", {5, 6, 7}, 66},                               // record 8 is read and not printed
      {"", "", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 132},  // to the end of the file
      {"1", "0", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 132},
      {"10", "3", {10, 11, 12}, 66},  // from 10 to the end
      {"4", "3", {}, 66},             // nothing, one full page of feed
      {"13", "", {}, 66},             // past the end
      {"99999999999999999999", "", {}, 66},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(listing(c.first + "\r" + c.last + "\rp")) << c.first << "-" << c.last;
    EXPECT_EQ(numbers_printed(), c.numbers) << c.first << "-" << c.last;
    EXPECT_EQ(paper_lines(), c.lines) << c.first << "-" << c.last;
  }
}

TEST_F(ListingByRecordTest, NineEntriesToAPageThenThreeLines) {
  EXPECT_TRUE(listing("\r\rP"));
  const std::string& bytes = printed();
  // The first block entry, exactly.
  const std::string first = "     1       " + field_text("Record 1") + kCrLf;
  EXPECT_EQ(bytes.substr(0, first.size()), first);
  // After nine entries of seven lines: LF x 2 and a new line.
  std::size_t at = 0;
  for (int line = 0; line < 63; ++line) at = bytes.find('\n', at) + 1;
  EXPECT_EQ(bytes.substr(at, 4), "\n\n\r\n");
  EXPECT_EQ(bytes.substr(at + 4, 7), "     10");
  // Three entries on the second page, then 66 - 21 lines.
  EXPECT_EQ(bytes.substr(bytes.size() - 46), std::string(44, '\n') + kCrLf);
  // The deleted record 6 prints as blanks.
  EXPECT_NE(bytes.find("     6       " + std::string(50, ' ') + kCrLf), std::string::npos);
}

TEST_F(ListingByRecordTest, PromptsAndKeys) {
  EXPECT_FALSE(listing("5\r7\r"));
  EXPECT_EQ(text_at(1, 1, 31), "Enter starting record number: 5");
  EXPECT_EQ(text_at(3, 1, 61), "Enter ending record number or [ENTER] only for end of file: 7");
  EXPECT_EQ(text_at(5, 1, 56), "Press [P] to start printing or [ESC] to cancel printing.");
  // Any other key asks both numbers again on a cleared screen.
  EXPECT_FALSE(listing("5\r7\rx"));
  EXPECT_EQ(text_at(1, 1, 31), "Enter starting record number:  ");
  EXPECT_EQ(row(3), std::string(80, ' '));
  // Esc at the key or at a prompt: nothing printed.
  for (const std::string keys : {"5\r7\r\x1b", "\x1b", "5\r\x1b"}) {
    EXPECT_TRUE(listing(keys));
    EXPECT_TRUE(printed().empty());
  }
}

TEST_F(ListingByRecordTest, AKeyStopsThePrinting) {
  terminal.type("\r\rp");
  terminal.type_ahead("s");
  EXPECT_TRUE(listing(""));
  EXPECT_TRUE(printed().empty());
  EXPECT_EQ(text_at(12, 25, 33), "Printing file by record number...");
  EXPECT_EQ(text_at(25, 30, 21), "Press any key to stop");
  EXPECT_FALSE(app.data_file.records.is_open());
}

}  // namespace
}  // namespace recordia::testing
