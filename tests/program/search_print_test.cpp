// Printing actions of the scans: each found record printed once by its printer, and a key
// stopping a print run after the record it has printed.
#include <gtest/gtest.h>

#include "search/search_program_fixture.h"

namespace recordia::testing {
namespace {

class SearchPrintTest : public SearchProgramTest {
 protected:
  SearchPrintTest() {
    make_cards({
        {"1001", "Osgood Fairweather", "2290 Cobalt Avenue", "Denver, CO", "80203", ""},
        {"1002", "Lucinda Marrow", "71 Orchard Row", "Tallow Creek, KS", "66049", ""},
        {"1003", "Tobias Wrenfield", "3 Millrace Court", "DENVER, CO", "80211", ""},
    });
  }
  bool printed_has(const std::string& text) const {
    return printed().find(text) != std::string::npos;
  }
};

TEST_F(SearchPrintTest, EachActionPrintsTheFoundRecords) {
  // All-fields keys 2 to 5 and X Y Z, and left-string keys 2 to 4 (all fields).
  for (const std::string keys : {"212denver\r\r", "213denver\r\r", "214denver\r\r",
                                 "215denver\r\r", "21xdenver\r\r", "21ydenver\r\r",
                                 "21zdenver\r\r", "222Aden\r", "223Aden\r", "224Aden\r"}) {
    SCOPED_TRACE(keys);
    printer_sink.clear();
    start(keys);
    EXPECT_TRUE(at_end_screen());
    EXPECT_TRUE(printed_has("Fairweather"));
    EXPECT_TRUE(printed_has("Wrenfield"));
    EXPECT_FALSE(printed_has("Marrow"));
  }
}

TEST_F(SearchPrintTest, AKeyStopsARunAfterThePrintedRecord) {
  // The left-string scan does not look at the keyboard between records, only after printing.
  terminal.type("222Aden\r");
  terminal.type_ahead("x");
  run("CARDS");
  EXPECT_FALSE(at_end_screen());
  EXPECT_TRUE(printed_has("Fairweather"));
  EXPECT_FALSE(printed_has("Wrenfield"));
  EXPECT_EQ(text_at(7, 32, 19), "Search / Get Record");
}

}  // namespace
}  // namespace recordia::testing
