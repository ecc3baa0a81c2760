// Search-and-replace and the special commands through the all-fields menu: what the record
// file holds afterwards.
#include <gtest/gtest.h>

#include "search/search_program_fixture.h"

namespace recordia::testing {
namespace {

// Enters a replacement or a special command as the search name, lets the scan run over freshly
// written cards, and then reads the records back from the file. A single tilde asks Y or N on each
// found record, while a double one rewrites without asking. The cards are written anew before a
// run that needs the original text, because these searches change the file itself. Comparing whole
// records also shows that the neighbouring fields were left alone.
class SearchReplaceProgramTest : public SearchProgramTest {};

TEST_F(SearchReplaceProgramTest, VerifiedReplaceAsksForEachFoundRecord) {
  make_cards({
      {"SMITH", "SMITHSON", "", "", "", ""},
      {"Smith", "", "", "", "", ""},
      {"nobody", "", "", "", "", ""},
      {"x SMITH", "", "", "", "", ""},
  });
  // Y on record 1, Y on record 2 (found, but the letters differ), N on record 4.
  start("211SMITH~JONES\r\rYYN");
  EXPECT_TRUE(at_end_screen());
  EXPECT_EQ(stored_field(1, 1), field_text("JONES"));
  // One Y covers the whole record: both fields change, and the part is replaced inside a longer
  // word too.
  EXPECT_EQ(stored_field(1, 2), field_text("JONESSON"));
  // The search ignores case but the replacement does not, so a Y here leaves the record as it was.
  EXPECT_EQ(stored(2), record({"Smith", "", "", "", "", ""}));
  EXPECT_EQ(stored(3), record({"nobody", "", "", "", "", ""}));
  EXPECT_EQ(stored(4), record({"x SMITH", "", "", "", "", ""}));
}

TEST_F(SearchReplaceProgramTest, VerifyQuestionOnTheRecordScreen) {
  make_cards({{"SMITH", "", "", "", "", ""}, {"SMITH", "", "", "", "", ""}});
  start("211SMITH~JONES\r\r");
  EXPECT_EQ(text_at(16, 1, 15), "Replace ? (Y/N)");
  EXPECT_TRUE(cell(16, 1).attr.blink);
  // Another key keeps the question and shows the commands; SPACE then goes on unchanged.
  start("211SMITH~JONES\r\rx");
  EXPECT_EQ(text_at(16, 1, 15), "Replace ? (Y/N)");
  EXPECT_EQ(text_at(24, 1, 15), "[SPACE]  Search");
  // The x is refused, SPACE passes over record 1, and Y then answers the question on record 2.
  start("211SMITH~JONES\r\rx Y");
  EXPECT_TRUE(at_end_screen());
  EXPECT_EQ(stored_field(1, 1), field_text("SMITH"));
  EXPECT_EQ(stored_field(2, 1), field_text("JONES"));
}

// The end screen says how many records changed, on its row 14, which is blank otherwise.
TEST_F(SearchReplaceProgramTest, UnverifiedReplaceRewritesEveryRecordBothWays) {
  const std::string full = std::string(45, '.') + "A.A.A";
  struct Case {
    std::string input;
    std::vector<Record> before, after;
    std::string changed;  // row 14 from column 24
  };
  const Case cases[] = {
      {"A~~XYZ",
       {{"BANANA", full, "a", "", "", ""}, {"none", "", "", "", "", ""}},
       {{"BXYZNXYZNXYZ", std::string(45, '.') + "XYZ.X", "a", "", "", ""},
        {"none", "", "", "", "", ""}},
       "1 record changed by the replacement"},
      {"AA~~B",
       {{"AAAB tail", "", "", "", "", ""}},
       {{"BAB tail", "", "", "", "", ""}},
       "1 record changed by the replacement"},
      {"ABC~~",
       {{"ABC ABC x", "", "", "", "", ""}},
       {{"  x", "", "", "", "", ""}},
       "1 record changed by the replacement"},
      {"A~B~~C",
       {{"A~B", "", "", "", "", ""}},
       {{"C~B", "", "", "", "", ""}},
       "1 record changed by the replacement"},
      // Case matters: Smith is left alone.
      {"SMITH~~JONES",
       {{"Smith SMITH", "", "", "", "", ""}, {"", "", "", "", "", "SMITH"}},
       {{"Smith JONES", "", "", "", "", ""}, {"", "", "", "", "", "JONES"}},
       "2 records changed by the replacement"},
      {"~~X",
       {{"abc", "", "", "", "", ""}},
       {{"abc", "", "", "", "", ""}},
       "No record changed by the replacement"},
      // Written back, but with the bytes it had: no change.
      {"A~~A",
       {{"AAA", "", "", "", "", ""}},
       {{"AAA", "", "", "", "", ""}},
       "No record changed by the replacement"},
  };
  for (const Case& c : cases) {
    for (const std::string menu_key : {"1", "B"}) {
      SCOPED_TRACE(c.input + " with key " + menu_key);
      make_cards(c.before);
      // An empty search part asks for no second name.
      start("21" + menu_key + c.input + (c.input.starts_with("~") ? "\r" : "\r\r"));
      EXPECT_TRUE(at_end_screen());
      for (std::size_t i = 0; i < c.after.size(); ++i)
        EXPECT_EQ(stored(static_cast<long>(i + 1)), record(c.after[i])) << "record " << i + 1;
      EXPECT_EQ(text_at(14, 1, 80),
                std::string(23, ' ') + c.changed + std::string(57 - c.changed.size(), ' '));
    }
  }
  // A search finds records and shows them: its end screen has no such line.
  make_cards({{"AAA", "", "", "", "", ""}});
  start("211ZZZ\r\r");
  EXPECT_TRUE(at_end_screen());
  EXPECT_EQ(text_at(14, 1, 80), std::string(80, ' '));
}

TEST_F(SearchReplaceProgramTest, UnverifiedReplaceFindsNothingWhateverTheAction) {
  make_cards({{"AAA", "", "", "", "", ""}, {"BAA", "", "", "", "", ""}});
  start("213A~~B\r\r");  // 3) Print #10 Inserts
  EXPECT_TRUE(at_end_screen());
  // Records that were rewritten do not count as found, so the chosen print action has nothing to
  // print.
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(stored_field(1, 1), field_text("BBB"));
  EXPECT_EQ(stored_field(2, 1), field_text("BBB"));
}

TEST_F(SearchReplaceProgramTest, AKeyStopsAnUnverifiedRunBeforeTheNextRecord) {
  make_cards({{"AAA", "", "", "", "", ""}, {"AAA", "", "", "", "", ""}});
  terminal.type("211A~~B\r\r");
  terminal.type_ahead("x");
  run("CARDS");
  EXPECT_FALSE(at_end_screen());
  // The waiting key ends the run before record 2 is rewritten.
  EXPECT_EQ(stored(2), record({"AAA", "", "", "", "", ""}));
}

TEST_F(SearchReplaceProgramTest, AccountNumbersEveryRecord) {
  const std::vector<Record> before = {
      {"  SMITH JOHN", "a", "", "", "", ""}, {"", "b", "", "", "", ""}, {"X", "", "", "", "", ""}};
  for (const std::string keys :
       {"211*ACCOUNT=RN*\r\r", "211*account=rn*\r\r", "21B*ACCOUNT=RN*\r\r"}) {
    SCOPED_TRACE(keys);
    make_cards(before);
    start(keys);
    EXPECT_TRUE(at_end_screen());
    EXPECT_EQ(stored(1), record({"1        SMITH JOHN", "a", "", "", "", ""}));
    EXPECT_EQ(stored(2), record({"2        ", "b", "", "", "", ""}));
    EXPECT_EQ(stored(3), record({"3        X", "", "", "", "", ""}));
  }
  // With a leading blank it is an ordinary search and changes nothing.
  make_cards(before);
  start("211 *ACCOUNT=RN*\r\r");
  EXPECT_TRUE(at_end_screen());
  EXPECT_EQ(stored(1), record(before[0]));
}

TEST_F(SearchReplaceProgramTest, RotateMovesAttnLinesOnly) {
  make_cards({
      {"Co", "street", "city", "zip", "ATTN: Pell", "key"},
      {"Co", "street", "city", "zip", "attn: Pell", "key"},
  });
  start("211*rotate2-5*\r\r");
  EXPECT_TRUE(at_end_screen());
  // Field 5 moves up to field 2 and fields 2 to 4 each move down one; fields 1 and 6 lie outside
  // the range and stay. The command may be typed in lower case, but "attn:" in a record does not
  // count.
  EXPECT_EQ(stored(1), record({"Co", "ATTN: Pell", "street", "city", "zip", "key"}));
  EXPECT_EQ(stored(2), record({"Co", "street", "city", "zip", "attn: Pell", "key"}));
}

TEST_F(SearchReplaceProgramTest, UppercaseWritesEveryRecordAndFindsOnlyTheCommandText) {
  make_cards({
      {"m\x81ller", "smith", "", "", "", ""},
      {"note: *convert to uppercase*", "", "", "", "", ""},
  });
  // The command text also serves as the search name, so record 2, which contains it, is shown.
  // Record 1 is not shown but is converted all the same, including the byte 0x81, which becomes
  // 0x9A.
  EXPECT_EQ(shown_records("211*Convert To Uppercase*\r\r"), (std::vector<long>{2}));
  EXPECT_EQ(stored(1), record({"M\x9ALLER", "SMITH", "", "", "", ""}));
  EXPECT_EQ(stored(2), record({"NOTE: *CONVERT TO UPPERCASE*", "", "", "", "", ""}));
}

}  // namespace
}  // namespace recordia::testing
