#include "exchange/csv_records.h"

#include <gtest/gtest.h>

#include "data/record_file.h"
#include "testing/memory_file_system.h"

namespace recordia {
namespace {

using Fields = std::array<std::string, kFieldCount>;

std::string record(const Fields& fields) {
  std::string bytes;
  for (const std::string& f : fields) bytes += field_text(f);
  return bytes;
}

const Fields kMail1 = {" ACCT.NO.", " NAME/CO.", " ADDRESS ",
                       " CITY,ST.", " ZIP CODE", " LAST NM."};
const Fields kUserNames = {"KUNDE   ", "FIRMA   ", "STRASSE ", "ORT     ", "PLZ     ", "NAME    "};

std::vector<HeaderCaptions> headers() {
  return {{1, kMail1},
          {2, {" NAME    ", " COMPANY ", " ADDRESS ", " CITY,ST.", " ZIP CODE", " LAST NM."}},
          {6, kUserNames}};
}

TEST(CsvRecords, ExportRowsAreTrimmedUtf8WithDeletedRecordsAsEmptyFields) {
  struct Case {
    const char* what;
    std::string record;
    std::string row;
    bool nul;
  };
  const Case cases[] = {
      {"trailing blanks go, leading ones stay",
       record({"1001", "  Harriet Quenby", "14 Larkspur Lane", "Millbrook, OR", "97402", "QUENBY"}),
       "1001,  Harriet Quenby,14 Larkspur Lane,\"Millbrook, OR\",97402,QUENBY\r\n", false},
      {"a deleted record", std::string(300, ' '), ",,,,,\r\n", false},
      {"code page 437 letters, lines and byte 255",
       record({"Z\x81rich", "\xC4\xC4\xCD", "\xFF", "\x01", "\x7F", "\xE1"}),
       "Z\xC3\xBCrich,\xE2\x94\x80\xE2\x94\x80\xE2\x95\x90,\xC2\xA0,\xE2\x98\xBA,\xE2\x8C\x82,"
       "\xC3\x9F\r\n",
       false},
      {"NUL bytes become blanks", record({std::string("a\0b", 3), "", "", "", "", ""}),
       "a b,,,,,\r\n", true},
      {"a record past the end reads as NUL", std::string(300, '\0'), ",,,,,\r\n", true},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(append_record_row(out, c.record), c.nul) << c.what;
    EXPECT_EQ(out, c.row) << c.what;
  }
  std::string captions;
  append_caption_row(captions, kMail1);
  EXPECT_EQ(captions, "ACCT.NO.,NAME/CO.,ADDRESS,\"CITY,ST.\",ZIP CODE,LAST NM.\r\n");
}

// A cell that begins with = + - or @ is a formula to a spreadsheet: it is exported quoted with
// an apostrophe in front, which a spreadsheet takes as "text", and imported without it.
TEST(CsvRecords, CellsThatReadAsFormulasAreExportedAsTextAndImportedBack) {
  struct Case {
    std::string field;
    std::string cell;
  };
  const Case cases[] = {
      {"=cmd|' /C calc'!A0", "\"'=cmd|' /C calc'!A0\""},
      {"=IMPORTXML(A1,'//a')", "\"'=IMPORTXML(A1,'//a')\""},
      {"+1", "\"'+1\""},
      {"-2 units", "\"'-2 units\""},
      {"@SUM(A1)", "\"'@SUM(A1)\""},
      {"=a,b", "\"'=a,b\""},
      // Apostrophes already in front get one more, so the import takes off only its own.
      {"'=x", "\"''=x\""},
      {"''-y", "\"'''-y\""},
      // Not at the start, after a blank, or an apostrophe before other text: as they stand.
      {"a=b", "a=b"},
      {" =c", " =c"},
      {"'quoted", "'quoted"},
      {"'", "'"},
      {"\xC4=", "\xE2\x94\x80="},
  };
  for (const Case& c : cases) {
    const std::string fields = record({c.field, "", "", "", "", ""});
    std::string row;
    append_record_row(row, fields);
    EXPECT_EQ(row, c.cell + ",,,,,\r\n") << c.field;
    CsvRecordReader reader(row, headers());
    std::string back;
    ASSERT_EQ(reader.next(back), CsvRecordReader::Next::record) << c.field;
    EXPECT_EQ(back, fields) << c.field;
  }
  // A caption row the same way: it is still known as the header it is.
  const Fields formula_names = {"=KUNDE  ", "FIRMA   ", "STRASSE ",
                                "ORT     ", "PLZ     ", "-NAME   "};
  std::string csv;
  append_caption_row(csv, formula_names);
  EXPECT_EQ(csv, "\"'=KUNDE\",FIRMA,STRASSE,ORT,PLZ,\"'-NAME\"\r\n");
  csv += "x\r\n";
  CsvRecordReader reader(csv, {{6, formula_names}});
  EXPECT_EQ(reader.header_subset(), 6);
  std::string back;
  ASSERT_EQ(reader.next(back), CsvRecordReader::Next::record);
  EXPECT_EQ(back, record({"x", "", "", "", "", ""}));
  // Another program's unquoted cell keeps its apostrophe: only a quoted one is an export's.
  const std::string others = "'=1,\"'=2\"\r\n";
  CsvRecordReader other(others, headers());
  back.clear();
  ASSERT_EQ(other.next(back), CsvRecordReader::Next::record);
  EXPECT_EQ(back, record({"'=1", "=2", "", "", "", ""}));
  // An unquoted cell in the place of a quoted one of the row before keeps its apostrophe too.
  const std::string rows = "\"'=3\"\r\n'=4\r\n";
  CsvRecordReader after_quoted(rows, headers());
  back.clear();
  ASSERT_EQ(after_quoted.next(back), CsvRecordReader::Next::record);
  EXPECT_EQ(back, record({"=3", "", "", "", "", ""}));
  back.clear();
  ASSERT_EQ(after_quoted.next(back), CsvRecordReader::Next::record);
  EXPECT_EQ(back, record({"'=4", "", "", "", "", ""}));
}

TEST(CsvRecords, ACommaOrAByteToConvertIsFoundAtEveryOffsetOfAField) {
  // Fields are tested eight bytes at a time.
  for (std::size_t at = 0; at < 50; ++at) {
    for (char odd : {',', '\x81', '\0'}) {
      std::string field(50, 'x');
      field[at] = odd;
      std::string out;
      bool nul = append_record_row(out, record({field, "", "", "", "", ""}));
      std::string text = field.substr(0, at) +
                         (odd == ','    ? ","
                          : odd == '\0' ? " "
                                        : "\xC3\xBC") +
                         field.substr(at + 1);
      if (odd == '\0' && at == 49) text.pop_back();  // a trailing NUL is a trailing blank
      EXPECT_EQ(out, (odd == ',' ? "\"" + text + "\"" : text) + ",,,,,\r\n") << at;
      EXPECT_EQ(nul, odd == '\0') << at;
    }
  }
}

struct ImportCase {
  const char* what;
  std::string text;
  int header;
  std::vector<Fields> records;
  std::string error;  // empty: no error
};

void check_reader(const ImportCase& c, CsvRecordReader& reader, const std::string& how) {
  EXPECT_EQ(reader.header_subset(), c.header) << c.what << how;
  std::vector<std::string> got;
  std::string out;
  CsvRecordReader::Next next;
  while ((next = reader.next(out)) == CsvRecordReader::Next::record) {
    ASSERT_EQ(out.size(), 300u) << c.what << how;
    got.push_back(out);
    out.clear();
  }
  std::vector<std::string> want;
  for (const Fields& f : c.records) want.push_back(record(f));
  EXPECT_EQ(got, want) << c.what << how;
  if (c.error.empty()) {
    EXPECT_EQ(next, CsvRecordReader::Next::end) << c.what << how;
  } else {
    ASSERT_EQ(next, CsvRecordReader::Next::error) << c.what << how;
    EXPECT_EQ(reader.error().message(), c.error) << c.what << how;
    EXPECT_EQ(reader.next(out), CsvRecordReader::Next::error) << c.what << how;
  }
}

// The text in memory, and the same text streamed from a file in windows of a few bytes
// (so every cell, quote and line end falls across an edge somewhere) and of the full size.
void check_import(const ImportCase& c) {
  CsvRecordReader in_memory(c.text, headers());
  check_reader(c, in_memory, " (in memory)");
  MemoryFileSystem fs;
  fs.put("/in.csv", c.text);
  const int fd = fs.open("/in.csv", kOpenRead);
  ASSERT_GE(fd, 0);
  const bool large = c.text.size() > 100000;
  for (std::size_t window :
       {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, ByteInput::kWindow}) {
    if (large && window < 7) continue;  // a large text is read across edges often enough
    CsvRecordReader streamed(fs, fd, headers(), window);
    check_reader(c, streamed, " (window " + std::to_string(window) + ")");
  }
}

TEST(CsvRecords, RowsBecomeRecordsAndAHeaderIsPassedOver) {
  const ImportCase cases[] = {
      {"a sub-set's captions, any case and blanks",
       "acct.no., Name/Co.,ADDRESS,\"CITY,ST.\",zipcode,LAST NM.\r\n1,A\r\n",
       1,
       {{"1", "A", "", "", "", ""}},
       ""},
      {"another sub-set", "NAME,COMPANY,ADDRESS,\"CITY,ST.\",ZIP CODE,LAST NM.\n", 2, {}, ""},
      {"the data file's own names",
       "Kunde,Firma,Strasse,Ort,PLZ,Name\r\nx\r\n",
       6,
       {{"x", "", "", "", "", ""}},
       ""},
      {"five of six captions are a record",
       "ACCT.NO.,NAME/CO.,ADDRESS,\"CITY,ST.\",ZIP CODE\r\n",
       0,
       {{"ACCT.NO.", "NAME/CO.", "ADDRESS", "CITY,ST.", "ZIP CODE", ""}},
       ""},
      {"empty columns past the sixth are allowed",
       "1,2,3,4,5,6,, \r\n",
       0,
       {{"1", "2", "3", "4", "5", "6"}},
       ""},
      {"an empty row of six fields is a blank record",
       ",,,,,\r\n",
       0,
       {{"", "", "", "", "", ""}},
       ""},
      {"semicolons, byte order mark, accents, a no-break space",
       "\xEF\xBB\xBFZ\xC3\xBCrich;\xC2\xA0x\r\n",
       0,
       {{"Z\x81rich", "\xFFx", "", "", "", ""}},
       ""},
      {"a double quote is stored as an apostrophe",
       "\"the \"\"Bay\"\" shop\"\r\n",
       0,
       {{"the 'Bay' shop", "", "", "", "", ""}},
       ""},
      {"50 characters fit, trailing blanks past them are filling",
       std::string(50, 'x') + "," + std::string(50, 'y') + "     \r\n",
       0,
       {{std::string(50, 'x'), std::string(50, 'y'), "", "", "", ""}},
       ""},
  };
  for (const ImportCase& c : cases) check_import(c);
}

// Characters code page 437 lacks are no fault: they are stored by the one character rule and
// counted.
TEST(CsvRecords, CharactersOutsideCodePage437FollowTheCharacterRule) {
  const ImportCase cases[] = {
      {"a letter without its accent",
       "ok\r\nZ\xC5\x82oty\r\n",
       0,
       {{"ok", "", "", "", "", ""}, {"Zloty", "", "", "", "", ""}},
       ""},
      {"a line break inside a field", "\"a\nb\"\r\n", 0, {{"a, b", "", "", "", "", ""}}, ""},
      {"bytes that are not UTF-8", "a,\xE9t\xE9\r\n", 0, {{"a", "?t?", "", "", "", ""}}, ""},
  };
  for (const ImportCase& c : cases) check_import(c);
  CsvRecordReader reader("Z\xC5\x82oty,x\xF0\x9F\x98\x80\r\n", headers());
  std::string out;
  ASSERT_EQ(reader.next(out), CsvRecordReader::Next::record);
  EXPECT_EQ(reader.tally().summary(),
            (std::vector<std::string>{
                "1 character written with the Latin letters of code page 437",
                "line 1: U+1F600 \"\xF0\x9F\x98\x80\" has no Latin form; stored as \"?\""}));
}

TEST(CsvRecords, FaultsNameTheirLineAndColumn) {
  const ImportCase cases[] = {
      {"a seventh column",
       "a\r\n1,2,3,4,5,6,7\r\n",
       0,
       {{"a", "", "", "", "", ""}},
       "line 2, column 7: more than 6 columns (a record has 6 fields)"},
      {"a header no data file knows",
       "\r\nKundennr,Kunde,Strasse,Ort,PLZ,Land,Telefon\r\n1,A\r\n",
       0,
       {},
       "line 2, column 7: more than 6 columns (a record has 6 fields); if this row is a header, "
       "name each column's field with --map 'HEADER=N,...'"},
      {"too long",
       "a\r\n\r\nx," + std::string(51, 'z') + "\r\n",
       0,
       {{"a", "", "", "", "", ""}},
       "line 3, column 2: a field of 51 characters (at most 50 fit)"},
      {"a quote never closed",
       "a\r\n\"b,c\r\n",
       0,
       {{"a", "", "", "", "", ""}},
       "line 2: a quoted field is not closed"},
  };
  for (const ImportCase& c : cases) check_import(c);
}

// However long a cell or a row, the reader keeps a bounded part of it, and the counts it
// reports are those of the whole input.
TEST(CsvRecords, LongCellsAndRowsAreMeasuredWithoutBeingKept) {
  const std::string mb(1 << 20, 'A');
  std::string two_byte;
  for (int i = 0; i < 51; ++i) two_byte += "\xC3\xA9";
  const ImportCase cases[] = {
      {"a cell of a megabyte",
       "x\r\n" + mb + "\r\n",
       0,
       {{"x", "", "", "", "", ""}},
       "line 2, column 1: a field of 1048576 characters (at most 50 fit)"},
      {"a quoted cell of a megabyte with a line break",
       "\"" + mb + "\n" + mb + "\",x\r\n",
       0,
       {},
       "line 1, column 1: a field of 2097153 characters (at most 50 fit)"},
      {"51 characters of two bytes each",
       two_byte + "\r\n",
       0,
       {},
       "line 1, column 1: a field of 51 characters (at most 50 fit)"},
      {"a megabyte of trailing blanks is filling",
       "a" + std::string(1 << 20, ' ') + ",b\r\n",
       0,
       {{"a", "b", "", "", "", ""}},
       ""},
      {"blanks past the kept part, then a letter",
       std::string(300, ' ') + "z\r\n",
       0,
       {},
       "line 1, column 1: a field of 301 characters (at most 50 fit)"},
      {"ten thousand empty columns, then one filled",
       "a" + std::string(10000, ',') + "q\r\n",
       0,
       {},
       "line 1, column 10001: more than 6 columns (a record has 6 fields); if this row is a "
       "header, name each column's field with --map 'HEADER=N,...'"},
      {"ten thousand empty columns are allowed",
       "a" + std::string(10000, ',') + "\r\n",
       0,
       {{"a", "", "", "", "", ""}},
       ""},
      {"a character of three bytes across the kept bytes' end",
       std::string(254, 'x') + "\xEF\xAE\xBF\r\n",
       0,
       {},
       "line 1, column 1: a field of 255 characters (at most 50 fit)"},
      {"bytes that continue no character across the kept bytes' end, after a blank",
       std::string(240, 'x') + " " + std::string(20, '\x8D') + " \r\n",
       0,
       {},
       "line 1, column 1: a field of 241 characters (at most 50 fit)"},
      {"a header row cut short is a record",
       std::string(60, 'H') + ",b\r\n",
       0,
       {},
       "line 1, column 1: a field of 60 characters (at most 50 fit)"},
  };
  for (const ImportCase& c : cases) check_import(c);
}

}  // namespace
}  // namespace recordia
