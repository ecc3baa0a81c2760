// Further flows across the record screen and the scans: the left-string search with edits and
// deletes, commands on records reached by number or by date flag, the add-mode print return,
// edits at the ends of a backward search, the record-entry options of the setup menu, totals
// and sorted labels of records added in the same session.
#include <gtest/gtest.h>

#include "program/flows_fixture.h"

namespace recordia::testing {
namespace {

// Drives the whole program with typed key strings and checks the screen, the record and count
// files and the printed bytes after each run. The fixture holds five cards that the later test
// classes inherit. Each flow call writes those cards back and starts afresh, so a test repeats its
// keys with a few more added to look one step further. Where a step depends on what an earlier run
// left in the files, the test uses more, which rewrites nothing.
class MoreFlowTest : public FlowTest {
 protected:
  MoreFlowTest() {
    // Records 1, 3 and 5 hold SM at the start of field 1 and are the search hits; 1 and 3 also
    // carry date flags already due, while 2 and 4 match neither.
    use_cards({
        {"SMITH A", "a2", "*930101*", "a4", "a5", "a6"},
        {"JONES", "b2", "b3", "b4", "b5", "b6"},
        {"SMALL C", "c2", "c3", "*930301*", "c5", "c6"},
        {"BROWN", "d2", "d3", "d4", "d5", "d6"},
        {"SMYTHE", "e2", "e3", "e4", "e5", "e6"},
    });
  }
  // The sixth field is not printed. Each line is a 50-character field plus CR LF, and the label
  // closes with a line holding one space.
  std::string label(const Record& r) const {
    std::string out;
    for (int k = 0; k < 5; ++k) out += field_text(r[static_cast<std::size_t>(k)]) + "\r\n";
    return out + " \r\n";
  }
  static constexpr char kLeftSm[] = "2211sm\r";
  const std::string alt_c = key(scan::kAltC);
  const std::string alt_o = key(scan::kAltO);
  const std::string alt_s = key(scan::kAltS);
};

TEST_F(MoreFlowTest, LeftStringSearchWithEditDeleteAndSpace) {
  flow(kLeftSm);
  EXPECT_EQ(record_no(), "1");
  // The first Enter keeps field 1, X overtypes the first letter of field 2 (a2 becomes X2), and
  // five more Enters pass fields 2 to 6 to reach the save prompt.
  flow(std::string(kLeftSm) + "E" + enter() + "X" + enter(5) + "S");
  EXPECT_EQ(record_no(), "1");
  flow(std::string(kLeftSm) + "E" + enter() + "X" + enter(5) + "S ");
  EXPECT_EQ(record_no(), "3");
  EXPECT_EQ(read("CARDS"), file_with({{1, {"SMITH A", "X2", "*930101*", "a4", "a5", "a6"}}}));
  // The first SPACE moves from record 1 to 3, DD blanks 3, and the last SPACE must still find 5
  // from the deleted record's position.
  flow(std::string(kLeftSm) + " DD ");
  EXPECT_EQ(record_no(), "5");
  EXPECT_EQ(stored(3), std::string(300, ' '));
  flow(std::string(kLeftSm) + " DD  ");
  EXPECT_TRUE(at_end_screen());
  flow(std::string(kLeftSm) + "E" + esc() + " ");
  EXPECT_EQ(record_no(), "3");
  flow(std::string(kLeftSm) + "PL ");
  EXPECT_EQ(record_no(), "3");
  EXPECT_EQ(printed(), label(cards[0]));
}

TEST_F(MoreFlowTest, CommandsOnARecordReachedByNumber) {
  flow("232\rPL");
  EXPECT_TRUE(at_display_wait());
  EXPECT_EQ(record_no(), "2");
  EXPECT_EQ(printed(), label(cards[1]));
  flow("232\rPL" + pg_dn);
  EXPECT_EQ(record_no(), "3");
  flow("232\rDD");
  EXPECT_EQ(record_no(), "2");
  EXPECT_EQ(stored(2), std::string(300, ' '));
  flow("232\rDD" + pg_dn + pg_up);
  EXPECT_EQ(record_no(), "2");
  EXPECT_EQ(field_on_screen(1), std::string(50, ' '));
  // The copy of record 2 is appended as record 6, so PgDn from 5 reaches it and the count file
  // holds the next free number, 7.
  flow("232\r" + alt_c + alt_o + "235\r" + pg_dn);
  EXPECT_EQ(record_no(), "6");
  EXPECT_EQ(field_on_screen(1), field_text("JONES"));
  EXPECT_EQ(count_file(), count_text(7));
  // The swap exists on the screen only; paging away and back reads record 5 from the file again.
  flow("235\r" + alt_s + "12" + pg_up + pg_dn);
  EXPECT_EQ(field_on_screen(1), field_text("SMYTHE"));
  EXPECT_EQ(read("CARDS"), file_with({}));
}

TEST_F(MoreFlowTest, CommandsOnARecordFoundByDateFlag) {
  flow("9PL");
  EXPECT_TRUE(at_display_wait());
  EXPECT_EQ(printed(), label(cards[0]));
  flow("9PL ");
  EXPECT_EQ(record_no(), "3");
  flow("9DD ");
  EXPECT_EQ(record_no(), "3");
  flow("9DD  ");
  EXPECT_TRUE(at_end_screen());
  EXPECT_EQ(stored(1), std::string(300, ' '));
}

TEST_F(MoreFlowTest, PrintInAddModeReturnsToTheAddModeWait) {
  flow("1NEW" + enter(6) + "PL");
  EXPECT_EQ(text_at(20, 1, 15), "[S] Save Record");
  EXPECT_EQ(text_at(24, 1, 15), "[S] Save Record");
  EXPECT_EQ(printed().substr(0, 52), field_text("NEW") + "\r\n");
  // After the label, S still appends the new record as number 6, so printing must not lose the
  // typed fields or the add mode.
  flow("1NEW" + enter(6) + "PLS" + esc());
  EXPECT_EQ(count_file(), count_text(7));
  EXPECT_EQ(stored(6).substr(0, 50), field_text("NEW"));
}

TEST_F(MoreFlowTest, BackwardSearchEndsAfterEditOrDeleteOfRecordOne) {
  flow("21Bsmith\r\r");
  EXPECT_EQ(record_no(), "1");
  // A backward scan has nothing before record 1, so SPACE after the save must end the search.
  flow("21Bsmith\r\rE" + enter() + "X" + enter(5) + "S ");
  EXPECT_TRUE(at_end_screen());
  EXPECT_EQ(stored(1), record({"SMITH A", "X2", "*930101*", "a4", "a5", "a6"}));
  flow("21Bsmith\r\rDD ");
  EXPECT_TRUE(at_end_screen());
  flow("21Bsm\r\r");
  EXPECT_EQ(record_no(), "5");
  flow("21Bsm\r\r E" + esc() + " ");
  EXPECT_EQ(record_no(), "1");
}

TEST_F(MoreFlowTest, BackwardVerifiedReplace) {
  // Backward, the hits come as 5, 3, 1, so Y, N, Y changes 5 and 1 and leaves SMALL C alone.
  flow("21BSM~SN\r\rYNY");
  EXPECT_TRUE(at_end_screen());
  EXPECT_EQ(read("CARDS"), file_with({{5, {"SNYTHE", "e2", "e3", "e4", "e5", "e6"}},
                                      {1, {"SNITH A", "a2", "*930101*", "a4", "a5", "a6"}}}));
  // Replacement then a new search finds the changed text.
  more("211sn\r\r");
  EXPECT_EQ(record_no(), "1");
  more("211sn\r\r ");
  EXPECT_EQ(record_no(), "5");
}

TEST_F(MoreFlowTest, SwapOnTheScreenIsNotSavedBySpace) {
  flow(std::string(kLeftSm) + alt_s + "12 ");
  EXPECT_EQ(record_no(), "3");
  EXPECT_EQ(read("CARDS"), file_with({}));
  // Swap at the save prompt, then S after another pass: saved.
  flow(std::string(kLeftSm) + "E" + enter(6) + alt_s + "12");
  EXPECT_TRUE(at_display_wait());
  EXPECT_EQ(field_on_screen(1), field_text("a2"));
  EXPECT_EQ(read("CARDS"), file_with({}));
  flow(std::string(kLeftSm) + "E" + enter(6) + alt_s + "12" + "E" + enter(6) + "S ");
  EXPECT_EQ(record_no(), "3");
  EXPECT_EQ(read("CARDS"), file_with({{1, {"a2", "SMITH A", "*930101*", "a4", "a5", "a6"}}}));
}

class OptionsFlowTest : public MoreFlowTest {};

// Auto record number and auto date switched on in the setup menu, two records added, then a
// search finds each by its number; the options are in CARDS.DAT and not in another file.
TEST_F(OptionsFlowTest, RecordEntryOptionsThenAddThenSearch) {
  const std::string on = "L35" + esc();
  const std::string add =
      "1ANN" + enter(5) + "note" + enter() + "SN" + "BOB" + enter(6) + "S" + esc();
  flow(on + add);
  EXPECT_TRUE(at_main_menu());
  EXPECT_EQ(stored(6).substr(0, 50), field_text(field_text("ANN").substr(0, 40) + " RN 6"));
  EXPECT_EQ(stored(6).substr(250, 50), field_text("note").substr(0, 39) + " 03-05-1993");
  EXPECT_EQ(stored(7).substr(0, 50), field_text(field_text("BOB").substr(0, 40) + " RN 7"));
  EXPECT_EQ(stored(7).substr(250, 50), std::string("\xFF") + std::string(38, ' ') + " 03-05-1993");
  EXPECT_EQ(count_file(), count_text(8));

  flow(on + add + "211rn 7\r\r");
  EXPECT_EQ(record_no(), "7");
  EXPECT_EQ(text_at(4, 69, 9), "Auto-Rec#");
  EXPECT_EQ(text_at(10, 69, 9), "Auto-Date");
  // An edit of record 7 shown by a search keeps its own number in field 1.
  flow(on + add + "211rn 7\r\rE" + enter(6) + "S");
  EXPECT_EQ(stored(7).substr(0, 50), field_text(field_text("BOB").substr(0, 40) + " RN 7"));

  // Another data file has the options off.
  flow(on + "GOTHER\r1X" + enter(6) + "S" + esc());
  EXPECT_EQ(read("OTHER").substr(0, 50), field_text("X"));
  more("GCARDS\r1Y" + enter(6) + "S" + esc());
  EXPECT_EQ(stored(6).substr(0, 50), field_text(field_text("Y").substr(0, 40) + " RN 6"));
}

class CrossModuleFlowTest : public MoreFlowTest {};

TEST_F(CrossModuleFlowTest, AnAddedRecordLeftEmptyIsFoundByTheEmptyRecordSearch) {
  flow("1" + enter(6) + "S" + esc() + "211 \r");
  EXPECT_EQ(record_no(), "6");
  EXPECT_EQ(stored(6), record({empty_field(), empty_field(), empty_field(), empty_field(),
                               empty_field(), empty_field()}));
  flow("1" + enter(6) + "S" + esc() + "211 \r ");
  EXPECT_TRUE(at_end_screen());
}

TEST_F(CrossModuleFlowTest, TotalOfAddedRecords) {
  // Six letters, 36 spaces and an eight-character amount fill the 50 columns, so the amount ends
  // at the field's right edge. The total is 125.50 - 20.5 = 105.
  const std::string a = "1WIDGET" + std::string(36, ' ') + "  125.50" + enter(6) + "S" + esc();
  const std::string b = "1GADGET" + std::string(36, ' ') + "   -20.5" + enter(6) + "S" + esc();
  flow(a + b + "216\r");
  EXPECT_TRUE(at_end_screen());
  EXPECT_EQ(text_at(23, 35, 5), " 105 ");
}

TEST_F(CrossModuleFlowTest, HelpThenSpaceAndReportNumber) {
  flow("211sm\r\r" + key(scan::kF1) + "x ");
  EXPECT_EQ(record_no(), "3");
  flow("233\r" + pg_dn + "PR");
  EXPECT_NE(printed().find(" 4 "), std::string::npos);
}

TEST_F(CrossModuleFlowTest, SpaceAtTheReplaceQuestionIsAnotherKey) {
  // The first SPACE only leaves the question; it takes a second one to move on to record 3.
  flow("211SM~SN\r\r ");
  EXPECT_EQ(record_no(), "1");
  EXPECT_TRUE(at_display_wait());
  flow("211SM~SN\r\r  ");
  EXPECT_EQ(record_no(), "3");
  EXPECT_EQ(read("CARDS"), file_with({}));
}

TEST_F(CrossModuleFlowTest, SortedLabelsOfTwoFilesInOneSession) {
  flow("GOTHER\r1ZULU" + enter(6) + "SN" + "ALFA" + enter(6) + "S" + esc() + "241\r\rx");
  const std::string other = printed();
  EXPECT_EQ(other.substr(0, 50), field_text("ALFA"));
  EXPECT_EQ(other.find("SMITH"), std::string::npos);
  // Since more does not empty the printer, the first file's labels would otherwise still stand in
  // front of the second's.
  printer_sink.clear();
  more("GCARDS\r241\r\rx");
  const std::string labels = printed();
  EXPECT_EQ(labels.substr(0, 50), field_text("BROWN"));
  EXPECT_EQ(labels.find("ZULU"), std::string::npos);
  // OTHER printed two labels and CARDS has five records, so equal-sized labels give five halves of
  // the first output.
  EXPECT_EQ(labels.size(), 5 * other.size() / 2);
}

}  // namespace
}  // namespace recordia::testing
