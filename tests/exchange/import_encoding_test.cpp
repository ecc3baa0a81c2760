// The character set of an imported file found as its cells are read: a file read through a
// descriptor (once, checked cell by cell) gives the records, summary and error that the same
// bytes give in memory (checked whole before they are read), and a file that turns out not to
// be UTF-8 starts again as Windows-1252 without keeping what it gave before.
#include <gtest/gtest.h>

#include "exchange/csv_records.h"
#include "exchange/import_records.h"
#include "import_test_support.h"
#include "testing/memory_file_system.h"

namespace recordia::testing {
namespace {

struct Outcome {
  std::vector<Fields> records;
  std::vector<std::string> summary;
  std::string error;
  int restarts = 0;
};

Fields fields_of(std::string_view record) {
  Fields f;
  for (int k = 0; k < kFieldCount; ++k) {
    std::string field(record.substr(static_cast<std::size_t>(k) * kFieldWidth, kFieldWidth));
    field.erase(field.find_last_not_of(' ') + 1);
    f[static_cast<std::size_t>(k)] = field;
  }
  return f;
}

// The file read through a descriptor, as the import reads it: a restart voids the records
// given before it.
Outcome read_file(const std::string& bytes, const ImportTarget& target) {
  MemoryFileSystem fs;
  fs.put("/in.csv", bytes);
  const int fd = fs.open("/in.csv", kOpenRead);
  EXPECT_GE(fd, 0);
  ImportRecords reader(fs, fd, target);
  Outcome o;
  std::string out;
  for (;;) {
    out.clear();
    const ImportRecords::Next next = reader.next(out);
    if (next == ImportRecords::Next::record) {
      o.records.push_back(fields_of(out));
      continue;
    }
    if (next == ImportRecords::Next::restart) {
      ++o.restarts;
      o.records.clear();
      continue;
    }
    if (next == ImportRecords::Next::error) o.error = reader.error();
    break;
  }
  o.summary = reader.summary();
  return o;
}

Outcome read_memory(const std::string& bytes, const ImportTarget& target) {
  Outcome o;
  o.records = records_of(bytes, target, &o.summary, &o.error);
  return o;
}

// Rows enough to fill more than one window of reading, so that a late byte comes after
// records were given (and written, in an import).
std::string many_rows(int n) {
  std::string rows;
  for (int i = 0; i < n; ++i) rows += "R" + std::to_string(i) + ",Main St,Denver\r\n";
  return rows;
}

struct EncodingCase {
  const char* what;
  std::string bytes;
  bool late;  // the first byte that is not UTF-8 comes after records were given
};

TEST(ImportEncoding, AFileReadOnceGivesWhatTheWholeTextGives) {
  const std::string outlook = "First Name,Last Name,Business City,Business Postal Code\r\n";
  const std::vector<EncodingCase> cases = {
      {"UTF-8 throughout", "A\xC3\xA9,B\r\nC,\xE2\x82\xAC\r\n", false},
      {"a Windows-1252 byte in the first row", "Caf\xE9,B\r\nC,D\r\n", false},
      {"a Windows-1252 byte after many records",
       many_rows(9000) + "Ren\xE9"
                         ",x\r\n",
       true},
      {"a character cut by a separator", "A\xC3,B\r\n", false},
      {"a character cut by a line end", "A,B\xE2\x82\r\nC,D\r\n", false},
      {"a character cut by the end of the file", "A,B\xF0\x9F\x98", false},
      {"a character cut by a closing quote", "\"A\xC3\",B\r\n", false},
      {"a surrogate", "A,\xED\xA0\x80\r\n", false},
      {"an overlong form", "A,\xC0\xAF\r\n", false},
      {"a Windows-1252 byte in a column past the sixth", "1,2,3,4,5,6,\x80\r\n", false},
      {"a Windows-1252 byte far into a long cell", "A," + std::string(400, 'x') + "\xE9\r\n",
       false},
      {"a row fault before a Windows-1252 byte", "1,2,3,4,5,6,7\r\nx\xE9,y\r\n", true},
      {"a row fault in a UTF-8 file", "1,2,3,4,5,6,7\r\nx\xC3\xA9,y\r\n", false},
      {"a quoted field never closed, with a byte not UTF-8", "A,\"B\xE9\r\nC\r\n", false},
      {"a UTF-8 character on each side of the window's edge",
       std::string(ByteInput::kWindow - 1, 'a') + "\xC3\xA9,b\r\n" +
           std::string(ByteInput::kWindow - 2, 'c') + "\xE2\x82\xAC\r\n",
       false},
      {"contacts by their header, a Windows-1252 byte late",
       outlook + many_rows(9000) + "Ann,M\xFCller,Bath,1\r\n", true},
      {"contacts by their header, UTF-8", outlook + "Ann,M\xC3\xBCller,Bath,1\r\n", false},
  };
  for (const EncodingCase& c : cases) {
    for (std::optional<TextEncoding> given :
         {std::optional<TextEncoding>{}, std::optional(TextEncoding::utf8),
          std::optional(TextEncoding::windows_1252)}) {
      ImportTarget target = target_of(2);
      target.encoding = given;
      const std::string how =
          std::string(c.what) + (!given                        ? ""
                                 : given == TextEncoding::utf8 ? " (UTF-8 given)"
                                                               : " (Windows-1252 given)");
      const Outcome once = read_file(c.bytes, target);
      const Outcome whole = read_memory(c.bytes, target);
      // After an error nothing is imported, whatever was given before it.
      if (whole.error.empty()) {
        EXPECT_EQ(once.records, whole.records) << how;
      }
      EXPECT_EQ(once.summary, whole.summary) << how;
      EXPECT_EQ(once.error, whole.error) << how;
      // A byte in the first row is found before any record is given.
      EXPECT_EQ(once.restarts, !given && c.late ? 1 : 0) << how;
    }
  }
}

TEST(ImportEncoding, TheCellReaderFindsABadByteAcrossEveryWindowEdge) {
  // Read in windows of a few bytes, every character falls across an edge somewhere.
  struct Case {
    std::string text;
    bool utf8;
  };
  const std::vector<Case> cases = {
      {"\xC3\xA9t\xC3\xA9,\xE2\x82\xAC\r\n\"\xF0\x9F\x98\x80\"\"x\",y\r\n", true},
      {"ab,c\xC3\r\n", false},
      {"ab,\"c\xE2\x82\"\r\n", false},
      {"ab,cd\xE9", false},
      {"ab\r\n\r\n\xF5\x80\x80\x80\r\n", false},
  };
  MemoryFileSystem fs;
  for (const Case& c : cases) {
    fs.put("/in.csv", c.text);
    const int fd = fs.open("/in.csv", kOpenRead);
    ASSERT_GE(fd, 0);
    for (std::size_t window : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}}) {
      CsvRecordReader reader(std::make_unique<ByteInput>(fs, fd, 0, window), {}, ',', true);
      std::string out;
      CsvRecordReader::Next next;
      while ((next = reader.next(out)) == CsvRecordReader::Next::record) out.clear();
      EXPECT_EQ(next, c.utf8 ? CsvRecordReader::Next::end : CsvRecordReader::Next::not_utf8)
          << c.text << " window " << window;
    }
    fs.close(fd);
  }
}

}  // namespace
}  // namespace recordia::testing
