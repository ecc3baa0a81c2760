#include "exchange/csv_reader.h"

#include <gtest/gtest.h>

#include "exchange/csv_writer.h"
#include "exchange/exchange_text.h"

namespace recordia {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Every row of a text, read with the separator it is detected to have.
struct Read {
  Rows rows;
  std::vector<long> lines;
  bool open_quote = false;
};

Read read_all(std::string_view text) {
  text = without_byte_order_mark(text);
  CsvReader reader(text, detect_csv_separator(text));
  Read out;
  std::vector<std::string_view> cells;
  std::size_t count = 0;
  for (;;) {
    CsvReader::Next next = reader.next_row(cells, count);
    if (next == CsvReader::Next::end) break;
    if (next == CsvReader::Next::open_quote) {
      out.open_quote = true;
      out.lines.push_back(reader.line());
      break;
    }
    out.rows.emplace_back(cells.begin(), cells.begin() + static_cast<long>(count));
    out.lines.push_back(reader.line());
  }
  return out;
}

TEST(CsvReader, ReadsRowsAsSpreadsheetsWriteThem) {
  struct Case {
    const char* what;
    std::string text;
    Rows rows;
    std::vector<long> lines;
  };
  const Case cases[] = {
      {"plain rows, CRLF", "a,b,c\r\nd,e,f\r\n", {{"a", "b", "c"}, {"d", "e", "f"}}, {1, 2}},
      {"LF line ends, no final line end", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"CR alone ends a line", "a\rb\r", {{"a"}, {"b"}}, {1, 2}},
      {"quoted comma and doubled quote",
       "\"Denver, CO\",\"say \"\"hi\"\"\"\r\n",
       {{"Denver, CO", "say \"hi\""}},
       {1}},
      {"line breaks inside quotes count as lines",
       "\"1 Main St\r\nApt 4\",x\r\ny\r\n",
       {{"1 Main St\r\nApt 4", "x"}, {"y"}},
       {1, 3}},
      {"empty fields kept, empty lines skipped",
       ",,\r\n\r\n\r\n,x\r\n",
       {{"", "", ""}, {"", "x"}},
       {1, 4}},
      {"byte order mark", "\xEF\xBB\xBFNAME,CITY\r\n", {{"NAME", "CITY"}}, {1}},
      {"semicolons when every row has one and no comma",
       "a;b\r\n\"c,d\";e\r\n",
       {{"a", "b"}, {"c,d", "e"}},
       {1, 2}},
      {"a comma in one row keeps the comma", "a;b\r\nc,d\r\n", {{"a;b"}, {"c", "d"}}, {1, 2}},
      {"a row without a semicolon keeps the comma", "a;b\r\nc\r\n", {{"a;b"}, {"c"}}, {1, 2}},
      {"a stray quote inside a field stays", "ab\"c,d\r\n", {{"ab\"c", "d"}}, {1}},
      {"text after a closing quote is added", "\"ab\"c,d\r\n", {{"abc", "d"}}, {1}},
      {"UTF-8 passes through",
       "Zo\xC3\xAB,\xC5\x81\xC3\xB3"
       "d\xC5\xBA\n",
       {{"Zo\xC3\xAB",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA"}},
       {1}},
      {"nothing at all", "", {}, {}},
  };
  for (const Case& c : cases) {
    Read got = read_all(c.text);
    EXPECT_FALSE(got.open_quote) << c.what;
    EXPECT_EQ(got.rows, c.rows) << c.what;
    EXPECT_EQ(got.lines, c.lines) << c.what;
  }
}

TEST(CsvReader, SeparatorsAndLineEndsAreFoundAtEveryOffset) {
  // The reader tests eight bytes at a time; a stop byte in any place of a word must end the
  // field exactly there.
  for (std::size_t at = 0; at <= 20; ++at) {
    const std::string head(at, 'a'), tail(20 - at, 'b');
    for (const char* stop : {",", "\r\n", "\n", "\r"}) {
      std::string text = head + stop + tail + ",x";
      const std::string& first = head;
      const std::string& second = tail;
      Rows want =
          std::string(stop) == "," ? Rows{{first, second, "x"}} : Rows{{first}, {second, "x"}};
      if (first.empty() && std::string(stop) != ",") want.erase(want.begin());
      EXPECT_EQ(read_all(text).rows, want) << at << " " << stop;
    }
  }
}

TEST(CsvReader, AQuotedFieldThatIsNeverClosedIsReportedAtItsRow) {
  Read got = read_all("a,b\r\nc,\"d\r\ne,f\r\n");
  EXPECT_TRUE(got.open_quote);
  EXPECT_EQ(got.rows, (Rows{{"a", "b"}}));
  EXPECT_EQ(got.lines.back(), 2);
}

TEST(CsvWriter, QuotesOnlyTheFieldsThatNeedIt) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain text", "plain text"},         {"", ""},
      {"Denver, CO", "\"Denver, CO\""},     {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""}, {"lf\nonly", "\"lf\nonly\""},
      {"semi;colon", "semi;colon"},
  };
  for (const auto& [text, field] : cases) {
    std::string out;
    append_csv_field(out, text);
    EXPECT_EQ(out, field) << text;
    // What the writer writes, the reader reads back.
    append_csv_separator(out);
    append_csv_field(out, "x");
    end_csv_row(out);
    Read back = read_all(out);
    ASSERT_EQ(back.rows.size(), 1u) << text;
    EXPECT_EQ(back.rows[0], (std::vector<std::string>{text, "x"})) << text;
  }
}

}  // namespace
}  // namespace recordia
