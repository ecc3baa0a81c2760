// Add Record: the record screen in add mode, the edit pass and the add-mode command wait,
// checked on the screen and in the record and count files.
#include <gtest/gtest.h>

#include "data/record_file.h"
#include "platform/conversions.h"
#include "program/record_fixture.h"

namespace recordia::testing {
namespace {

class RecordAddTest : public RecordScreenTest {};

// An 80-column row of blanks with texts placed at their columns.
std::string placed(std::initializer_list<std::pair<int, std::string>> texts) {
  std::string out(80, ' ');
  for (const auto& [column, text] : texts)
    out.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return out;
}

TEST_F(RecordAddTest, FirstSaveAppendsAndTheSecondRewritesTheSameRecord) {
  start({});
  terminal.type("1");
  terminal.type("ACME TOOLS" + enter() + "12 MAIN ST" + enter(5));
  terminal.type("S");
  resume();
  EXPECT_EQ(text_at(1, 33, 13), "Record No: 1 ");
  EXPECT_EQ(read("CLIENTS"), record({"ACME TOOLS", "12 MAIN ST", empty_field(), empty_field(),
                                     empty_field(), empty_field()}));
  EXPECT_EQ(read("CLIENTS.CNT"), "2\r\n");
  EXPECT_EQ(text_at(24, 1, 15), "[N] New  Record");
  EXPECT_TRUE(app.state.record_added_flag);
}

TEST_F(RecordAddTest, ASecondSaveRewritesTheNewRecord) {
  start({});
  terminal.type("1" + std::string("ACME TOOLS") + enter(6) + "S");
  terminal.type("E" + std::string("X") + enter(6) + "S");
  resume();
  EXPECT_EQ(read("CLIENTS"), record({"XCME TOOLS", empty_field(), empty_field(), empty_field(),
                                     empty_field(), empty_field()}));
  EXPECT_EQ(read("CLIENTS.CNT"), "2\r\n");
  EXPECT_EQ(app.state.next_record_number, 2);
}

TEST_F(RecordAddTest, NewRecordAfterASaveGetsTheNextNumber) {
  start({{"OLD ONE", "", "", "", "", ""}});
  terminal.type("1" + std::string("FIRST") + enter(6));
  terminal.type("N");  // refused before the first save
  terminal.type("S" + std::string("N") + "SECOND" + enter(6) + "S");
  resume();
  EXPECT_EQ(terminal.tones().size(), 2u);
  // Row 1 is not redrawn by a save: it still shows the number the record got.
  EXPECT_EQ(text_at(1, 33, 13), "Record No: 3 ");
  EXPECT_EQ(text_at(1, 56, 21), "Number of Records: 2 ");
  EXPECT_EQ(read("CLIENTS.CNT"), "4\r\n");
  EXPECT_EQ(stored(3).substr(0, 50), field_text("SECOND"));
  EXPECT_EQ(stored(2).substr(0, 50), field_text("FIRST"));
  EXPECT_EQ(stored(1).substr(0, 50), field_text("OLD ONE"));
}

TEST_F(RecordAddTest, EscBeforeTheFirstSaveWritesNothing) {
  start({});
  terminal.type("1" + std::string("LOST") + enter() + "MORE" + esc());
  resume();
  EXPECT_TRUE(screen_has("1) Add Record"));
  EXPECT_EQ(read("CLIENTS"), "");
  EXPECT_EQ(read("CLIENTS.CNT"), "1\r\n");
  EXPECT_FALSE(app.state.add_mode_flag);

  // Esc in the command wait loses the record too.
  terminal.type("1" + std::string("LOST") + enter(6) + esc());
  resume();
  EXPECT_EQ(read("CLIENTS"), "");
}

TEST_F(RecordAddTest, UpGoesBackALineAndAltLDrawsLines) {
  start({});
  terminal.type("1" + std::string("TOP") + enter());
  terminal.type(key(scan::kAltL) + "\xC4" + enter());         // line 2: single line
  terminal.type(key(scan::kAltL) + "\xCD" + key(scan::kUp));  // line 3: double line, back to 2
  terminal.type("A" + key(scan::kDown));                      // line 2 is no longer a line drawing
  terminal.type(enter(4) + "S");
  resume();
  EXPECT_EQ(stored(1), record({"TOP", "A" + std::string(49, '\xC4'), std::string(50, '\xCD'),
                               empty_field(), empty_field(), empty_field()}));
}

TEST_F(RecordAddTest, AutoRecordNumberAndAutoDateAreBuiltAgainOnEveryAcceptance) {
  start({{"ONE", "", "", "", "", ""}});
  app.state.auto_record_number_flag = 1;
  app.state.auto_date_flag = 1;
  terminal.type("1" + std::string("WIDGET") + enter());
  terminal.type(key(scan::kUp));  // Up on line 2 goes back to line 1
  terminal.type(enter(5));
  terminal.type(key(scan::kUp) + enter(2) + "S");
  resume();
  const std::string expected_1 = "WIDGET" + std::string(34, ' ') + " RN 2";
  const std::string expected_6 = "\xFF" + std::string(38, ' ') + " 03-05-1993";
  EXPECT_EQ(stored(2), record({expected_1, empty_field(), empty_field(), empty_field(),
                               empty_field(), expected_6}));
  EXPECT_EQ(text_at(4, 69, 9), "Auto-Rec#");
  EXPECT_EQ(text_at(10, 69, 9), "Auto-Date");
}

TEST_F(RecordAddTest, TheRecordScreenIsDrawnFromTheState) {
  start({{"A", "", "", "", "", ""}, {"B", "", "", "", "", ""}});
  app.state.field_captions = {
      " NAME:   ", " ADDR:   ", " CITY:   ", " PHONE:  ", " ATTN:   ", " NOTE:   "};
  terminal.type("1");
  resume();
  EXPECT_EQ(row(1),
            placed({{2, "File: CLIENTS"}, {33, "Record No: 3"}, {56, "Number of Records: 2"}}));
  EXPECT_EQ(row(2), std::string(80, '\xC4'));
  EXPECT_EQ(row(3), std::string(12, ' ') + "\xDB\xDF\xDB" + std::string(30, '\xDF') + "\xDB" +
                        std::string(10, '\xDF') + "\xDB" + std::string(6, '\xDF') + "\xDB" +
                        std::string(2, '\xDF') + "\xDB" + std::string(13, ' '));
  EXPECT_EQ(row(4),
            placed({{1, " NAME:"}, {11, "1>\xDB"}, {15, "\xFF"}, {67, "\xDB"}, {69, "Full-Line"}}));
  EXPECT_EQ(row(9), std::string(12, ' ') + "\xDB\xC4\xDB" + std::string(48, '\xC4') +
                        "\xDB\xC4\xC4\xDB" + std::string(13, ' '));
  EXPECT_EQ(row(11), std::string(12, ' ') + "\xDB\xDC\xDB" + std::string(30, '\xDC') + "\xDB" +
                         std::string(17, '\xDC') + "\xDB\xDC\xDC\xDB" + std::string(13, ' '));
  EXPECT_EQ(row(12), std::string(14, ' ') + "1" + std::string(29, ' ') + "32" +
                         std::string(16, ' ') + "50" + std::string(16, ' '));
  EXPECT_EQ(row(13), placed({{14, "Today's date: 03/05/93"}, {42, "Today's sort date: 930305"}}));
  EXPECT_EQ(app.state.today_code, "930305");
  // The ATTN: caption changes the prompt of line 5, which is not reached yet: line 1's shows.
  EXPECT_EQ(text_at(21, 19, 42), "Edit line then press [ENTER] or [DN ARROW]");
  // Colours: caption reverse, field number highlighted, frame in the frame colours.
  EXPECT_EQ(cell(4, 1).attr, (Attribute{0, 7, false}));
  EXPECT_EQ(cell(4, 11).attr, (Attribute{15, 0, false}));
  EXPECT_EQ(cell(4, 12).attr, (Attribute{7, 0, false}));
}

TEST_F(RecordAddTest, TheAttnCaptionGivesLineFiveItsOwnPrompt) {
  start({});
  app.state.field_captions[4] = " ATTN:   ";
  terminal.type("1" + enter(4));
  resume();
  EXPECT_EQ(row(21),
            "  Type ATTN: at start of line, edit line, then press [ENTER] or [UP/DN ARROW]   ");
}

// Rows 18 and 24 after the first save of a new record.
const std::string kRow18AfterSave =
    "[ESC] Goto Menu     [PJ] 5/10  4x1.5 ANY  [PS] Special labels per label  setup  ";
const std::string kRow24AfterSave =
    "[N] New  Record     [PQ] 5/17  3.5x1 IBM  [PH] 6/17  3.5x1  8LPI           IBM  ";

TEST_F(RecordAddTest, ASavedRecordThatLooksLikeAnotherGetsANoticeOnRow25) {
  // MAIL-1: ACCT.NO., NAME/CO., ADDRESS, CITY,ST., ZIP CODE, LAST NM.
  start({{"", "John Smith", "12 Main Street", "Denver, CO", "80202", "Smith"},
         {"", "Ann Lee", "3 Elm Road", "Boulder, CO", "80301", "Lee"}});
  terminal.type("1" + enter() + "Jon Smith" + enter() + "12 Main St." + enter() + "Denver" +
                enter(3) + "S");
  resume();
  // 79 characters at most: the last field is cut.
  EXPECT_EQ(row(25), placed({{1,
                              "Likely a duplicate of record 1: John Smith, 12 Main Street, "
                              "Denver, CO, 80202, "}}));
  EXPECT_EQ(stored(3).substr(50, 50), fit_field("Jon Smith", 50));
  // Nothing else differs from a save without a likeness (the next test).
  EXPECT_EQ(row(24), kRow24AfterSave);
  EXPECT_EQ(row(18), kRow18AfterSave);
}

TEST_F(RecordAddTest, TheNoticeGoesWithTheNextEditPass) {
  start({{"", "John Smith", "12 Main Street", "Denver, CO", "80202", "Smith"}});
  terminal.type("1" + enter() + "Jon Smith" + enter() + "12 Main St." + enter() + "Denver" +
                enter(3) + "S" + "E" + enter(6));
  resume();
  EXPECT_EQ(row(25), std::string(80, ' '));
  EXPECT_EQ(row(24), kRow24AfterSave);
}

TEST_F(RecordAddTest, ASavedRecordLikeNoOtherGetsNoNotice) {
  start({{"", "Ann Lee", "3 Elm Road", "Boulder, CO", "80301", "Lee"}});
  terminal.type("1" + enter() + "Jon Smith" + enter() + "12 Main St." + enter() + "Denver" +
                enter(3) + "S");
  resume();
  EXPECT_EQ(row(25), std::string(80, ' '));
  EXPECT_EQ(row(24), kRow24AfterSave);
  EXPECT_EQ(row(18), kRow18AfterSave);
}

}  // namespace
}  // namespace recordia::testing
