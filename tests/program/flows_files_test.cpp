// Flows over a whole data file: a sorted block listing of a file whose records were added
// and deleted through the record screen, and Get New File to a second data file and back,
// each file keeping its own settings.
#include <gtest/gtest.h>

#include "platform/conversions.h"
#include "program/flows_fixture.h"

namespace recordia::testing {
namespace {

class SortListingFlowTest : public FlowTest {
 protected:
  SortListingFlowTest() {
    use_cards({
        {"MILLER", "m2", "m3", "m4", "m5", "m6"},
        {"ADAMS", "a2", "a3", "a4", "a5", "a6"},
        {"JONES", "j2", "j3", "j4", "j5", "j6"},
    });
  }
  // A block entry of the listing: record number, then the six fields and a rule of hyphens.
  static std::string block(long r, const std::string& stored_record) {
    std::string first = "    " + number_form(static_cast<double>(r));
    first.resize(13, ' ');
    std::string out = first + stored_record.substr(0, 50) + "\r\n";
    for (int k = 2; k <= 6; ++k)
      out += std::string(13, ' ') + stored_record.substr(static_cast<std::size_t>(k - 1) * 50, 50) +
             "\r\n";
    return out + std::string(13, ' ') + std::string(50, '-') + "\r\n";
  }
};

// Two records added (S, N, S), one deleted from a search, then the sort-print listing of
// field 1 over all records: the blank record first, then the names in order, each entry
// with its record number and its fields as stored, then the rest of the page.
TEST_F(SortListingFlowTest, BlockListingAfterRecordsWereAddedAndDeleted) {
  const std::string add = "1BAKER" + enter(6) + "SN" + "ZED" + enter(6) + "S" + esc();
  const std::string del = "211jones\r\rDD" + esc();
  flow(add + del + "261" + "1" + enter(2));
  EXPECT_EQ(text_at(15, 20, 37), "Make printer ready then press any key");
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(count_file(), count_text(6));

  flow(add + del + "261" + "1" + enter(2) + "x");
  EXPECT_TRUE(at_main_menu());
  std::string expected;
  for (long r : {3, 2, 4, 1, 5}) expected += block(r, stored(r));
  expected += std::string(66 - 35 - 1, '\n') + "\r\n";
  EXPECT_EQ(printed(), expected);
  EXPECT_EQ(stored(3), std::string(300, ' '));
  EXPECT_EQ(stored(4).substr(50, 50), field_text(empty_field()));
  EXPECT_EQ(read("CARDS").size(), 5u * 300);

  // A range of the same file: records 2 to 4 only.
  flow(add + del + "261" + "1" + "2\r4\rx");
  expected.clear();
  for (long r : {3, 2, 4}) expected += block(r, stored(r));
  expected += std::string(66 - 21 - 1, '\n') + "\r\n";
  EXPECT_EQ(printed(), expected);
}

// The listing by record number prints the deleted record too, in file order.
TEST_F(SortListingFlowTest, ListingByRecordAfterADelete) {
  const std::string del = "211adams\r\rDD" + esc();
  flow(del + "27" + "\r\rP");
  std::string expected;
  for (long r : {1, 2, 3}) expected += block(r, stored(r));
  expected += std::string(66 - 21 - 1, '\n') + "\r\n";
  EXPECT_EQ(printed(), expected);
  EXPECT_EQ(stored(2), std::string(300, ' '));
}

class GetNewFileFlowTest : public FlowTest {
 protected:
  GetNewFileFlowTest() { use_cards({{"ADA", "", "", "", "", ""}, {"BEA", "", "", "", "", ""}}); }
  int normal_foreground() const { return cell(6, 29).attr.foreground; }
  int normal_background() const { return cell(6, 29).attr.background; }
};

// G to a new data file OTHER, colours toggled twice there, G back to CARDS: CARDS has its own
// colours, count and setup file; G to OTHER again: its toggled colours are back.
TEST_F(GetNewFileFlowTest, EachFileKeepsItsOwnSettings) {
  flow("");
  ASSERT_TRUE(at_main_menu());
  const int cards_fg = normal_foreground();
  const int cards_bg = normal_background();
  const std::string cards_setup = read("CARDS.DAT");

  flow("GOTHER\r");
  EXPECT_TRUE(at_main_menu());
  EXPECT_EQ(text_at(2, 4, 11), "File: OTHER");
  EXPECT_EQ(text_at(2, 56, 21), "Number of records: 0 ");
  EXPECT_EQ(read("OTHER.CNT"), "1\r\n");
  EXPECT_EQ(read("OTHER.DAT"), cards_setup);

  flow("GOTHER\rTT");  // scheme 2: white on blue
  EXPECT_EQ(app.state.colour_scheme_number, 2);
  const int other_fg = normal_foreground();
  const int other_bg = normal_background();
  EXPECT_TRUE(other_fg != cards_fg || other_bg != cards_bg);
  const std::string other_setup = read("OTHER.DAT");
  EXPECT_NE(other_setup, cards_setup);

  // Back to CARDS (the files as the last run left them).
  more("GCARDS\r");
  EXPECT_EQ(text_at(2, 4, 11), "File: CARDS");
  EXPECT_EQ(text_at(2, 56, 21), "Number of records: 2 ");
  EXPECT_EQ(app.state.colour_scheme_number, 0);
  EXPECT_EQ(normal_foreground(), cards_fg);
  EXPECT_EQ(normal_background(), cards_bg);
  EXPECT_EQ(read("CARDS.DAT"), cards_setup);

  // A record added in CARDS stays in CARDS.
  more("1CAL" + enter(6) + "S" + esc());
  EXPECT_EQ(count_file(), count_text(4));
  EXPECT_EQ(read("OTHER.CNT"), "1\r\n");
  EXPECT_EQ(read("OTHER"), "");

  more("GOTHER\r");
  EXPECT_EQ(text_at(2, 4, 11), "File: OTHER");
  EXPECT_EQ(text_at(2, 56, 21), "Number of records: 0 ");
  EXPECT_EQ(app.state.colour_scheme_number, 2);
  EXPECT_EQ(normal_foreground(), other_fg);
  EXPECT_EQ(normal_background(), other_bg);
  EXPECT_EQ(read("OTHER.DAT"), other_setup);
  EXPECT_EQ(read("CARDS.DAT"), cards_setup);

  // A search in OTHER finds nothing of CARDS.
  more("211\r");
  EXPECT_TRUE(at_end_screen());
  // And back in CARDS the search finds its three records.
  more("GCARDS\r211\r  ");
  EXPECT_EQ(record_no(), "3");
  EXPECT_EQ(app.state.colour_scheme_number, 0);
}

// Esc at the file-name prompt keeps the data file; toggled colours reach the record screen.
TEST_F(GetNewFileFlowTest, EscKeepsTheFileAndTheRecordScreenTakesTheColours) {
  flow("G" + esc() + "211\r ");
  EXPECT_EQ(text_at(1, 2, 11), "File: CARDS");
  EXPECT_EQ(record_no(), "2");
  flow("TT211\r");  // scheme 2: normal 15 on 1, highlight 7 on 1
  EXPECT_EQ(cell(4, 15).attr.foreground, 15);
  EXPECT_EQ(cell(4, 15).attr.background, 1);
  EXPECT_EQ(cell(1, 44).attr.foreground, 7);  // the record number
  EXPECT_EQ(cell(1, 44).ch, '1');
}

}  // namespace
}  // namespace recordia::testing
