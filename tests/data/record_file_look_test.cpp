// Whether a file holds records or lines of text: every file this program writes as a record
// file passes, whatever characters its fields hold; text files whole records long do not, nor
// files with the byte 0 (archives and other binary files).
#include "data/record_file_look.h"

#include <gtest/gtest.h>

#include "testing/memory_file_system.h"

namespace recordia {
namespace {

// Records of 300 bytes: blanks with one text at the start of each.
std::string records(int count, int odd_one = 0, const std::string& odd_text = "") {
  std::string bytes;
  for (int k = 1; k <= count; ++k) {
    std::string record = k == odd_one ? odd_text : "R" + std::to_string(k);
    record.resize(300, ' ');
    bytes += record;
  }
  return bytes;
}

// Records whose very last byte is a line feed.
std::string ending_in_line_feed(std::string bytes) {
  bytes.back() = '\n';
  return bytes;
}

TEST(RecordFileLookTest, RecordsPassAndTextWholeRecordsLongDoesNot) {
  std::string vcard = "BEGIN:VCARD\r\nFN:Ann\r\nNOTE:";
  vcard += std::string(300 - vcard.size() - 13, 'n') + "\r\nEND:VCARD\r\n";
  std::string lines;
  while (lines.size() < 12000) lines += "Ann Lee,DENVER,CO\n";
  lines.resize(12000 - 1);
  lines += '\n';
  struct Case {
    const char* what;
    std::string bytes;
    bool holds;
  };
  const Case cases[] = {
      {"empty", "", true},
      {"deleted records", std::string(900, ' '), true},
      {"NUL bytes", std::string(600, '\0'), false},
      {"one NUL byte in the last of 40 records", records(40) + std::string(299, ' ') + '\0', false},
      {"a tar archive's 512-byte header, 153,600 bytes long",
       [] {
         std::string tar = "backup/more.csv";
         tar.resize(153600, '\0');
         tar.replace(257, 5, "ustar");
         return tar;
       }(),
       false},
      {"not whole records", std::string(301, ' '), false},
      {"glyphs of 10 and 13 in a field", records(2, 1, "A\r\nB"), true},
      {"a line feed as the last byte only", ending_in_line_feed(records(1)), true},
      {"a line end between the first and the last 16 records, a line feed last",
       ending_in_line_feed(records(40, 20, "X\nY")), true},
      {"a vCard of 300 bytes", vcard, false},
      {"lines of text, 40 records long", lines, false},
      {"a line end in the first records, a line feed last",
       ending_in_line_feed(records(40, 2, "X\nY")), false},
      {"a line end in the last records, a CR LF last",
       records(40, 30, "X\rY").substr(0, 11998) + "\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem fs;
    fs.put("/d/FILE", c.bytes);
    EXPECT_EQ(holds_records(fs, "/d/FILE"), c.holds);
  }
}

TEST(RecordFileLookTest, AFileThatCannotBeReadProvesNothing) {
  MemoryFileSystem fs;
  fs.make_folder("/d");
  fs.make_fifo("/d/PIPE");
  EXPECT_TRUE(holds_records(fs, "/d/MISSING"));
  EXPECT_TRUE(holds_records(fs, "/d/PIPE"));
}

}  // namespace
}  // namespace recordia
