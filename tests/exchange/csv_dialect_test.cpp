// The separator of a CSV file from its header row, and its character set from its bytes.
#include "exchange/csv_dialect.h"

#include <gtest/gtest.h>

namespace recordia {
namespace {

TEST(CsvDialect, TheSeparatorIsTheHeaderRowsCommonest) {
  const struct {
    const char* what;
    std::string text;
    char separator;
  } cases[] = {
      {"commas", "Name,Street,Town\r\na;b,c,d\r\n", ','},
      {"semicolons with commas in the fields below",
       "Name;Street;Town\r\nSmith, J;1 A St, Flat 2;X\r\n", ';'},
      {"tabs", "Name\tStreet\tTown\na,b\tc\td\n", '\t'},
      {"separators inside quotes do not count", "\"a;b;c;d\",x,y\r\n", ','},
      {"a doubled quote inside quotes", "\"a\"\"b;c;d\";x\r\n", ';'},
      {"blank lines before the header", "\r\n\r\nA;B\r\n", ';'},
      {"a tie goes to the comma", "a,b;c\r\n", ','},
      {"one column", "Name\r\nAnn\r\n", ','},
      {"nothing", "", ','},
  };
  for (const auto& c : cases) EXPECT_EQ(separator_of_header_row(c.text), c.separator) << c.what;
}

TEST(CsvDialect, Utf8IsFoundByItsBytesElseWindows1252) {
  const struct {
    const char* what;
    std::string bytes;
    TextEncoding encoding;
  } cases[] = {
      {"ASCII", "Name\r\nAnn\r\n", TextEncoding::utf8},
      {"UTF-8 with a byte order mark", "\xEF\xBB\xBFZ\xC3\xBCrich", TextEncoding::utf8},
      {"UTF-8 without", "Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9F\x98\x80", TextEncoding::utf8},
      {"Windows-1252", "Z\xFCrich", TextEncoding::windows_1252},
      {"a sequence cut at the end", "ab\xC3", TextEncoding::windows_1252},
      {"an overlong form", "\xC0\xAF", TextEncoding::windows_1252},
      {"a surrogate", "\xED\xA0\x80", TextEncoding::windows_1252},
      {"past U+10FFFF", "\xF4\x90\x80\x80", TextEncoding::windows_1252},
  };
  for (const auto& c : cases) EXPECT_EQ(detect_encoding(c.bytes), c.encoding) << c.what;
  std::size_t bad = 0;
  EXPECT_FALSE(is_valid_utf8("ok\r\nZ\xFC", &bad));
  EXPECT_EQ(bad, 5u);
}

TEST(CsvDialect, Windows1252BytesBecomeUtf8) {
  EXPECT_EQ(windows_1252_to_utf8("Z\xFCrich \x80 \x93q\x94 \x8A\x9F \xA0"),
            "Z\xC3\xBCrich \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D \xC5\xA0\xC5\xB8 \xC2\xA0");
  EXPECT_EQ(windows_1252_to_utf8("\x81"), "\xC2\x81");
  for (const char* word : {"utf-8", "UTF8", "windows-1252", "cp1252", "Latin1", "ISO-8859-1"})
    EXPECT_TRUE(encoding_named(word)) << word;
  EXPECT_FALSE(encoding_named("ebcdic"));
}

}  // namespace
}  // namespace recordia
