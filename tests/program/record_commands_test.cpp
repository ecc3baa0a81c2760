// The commands of a shown record: print commands and where they return, swap, rotate, copy
// and the help page.
#include <gtest/gtest.h>

#include "data/record_file.h"
#include "program/record_fixture.h"

namespace recordia::testing {
namespace {

// Drives the command wait of a displayed record with scripted keys and checks what is printed,
// what the screen shows and what reaches the record and count files. Keys are queued first; then
// show(n) displays record n, or resume() runs the menu for add mode, until the screen ends or the
// script runs out of keys. show_again() goes on with the same record, so its working fields carry
// over from the call before. Swap and rotate change these working fields alone, and the stored
// record follows only on a save.
class RecordCommandsTest : public RecordScreenTest {
 protected:
  void SetUp() override {
    std::vector<std::array<std::string, 6>> records;
    for (int n = 1; n <= 10; ++n) {
      const std::string t = std::to_string(n);
      records.push_back({"F1-" + t, "F2-" + t, "F3-" + t, "F4-" + t, "F5-" + t, "F6-" + t});
    }
    start(records);
    // Read after start() has set up the file, so that later comparisons with these bytes show that
    // a command wrote nothing.
    original_ = read("CLIENTS");
  }
  // The standard label of the working record: five fields of 50 and a blank line.
  std::string standard_label() const {
    std::string out;
    // Field 6 is not part of the label. The fields come from memory, not from the file, so unsaved
    // edits count. The whole label is 5 x 52 + 3 = 263 bytes.
    for (int k = 1; k <= 5; ++k) out += field_text(app.state.working_field(k)) + "\r\n";
    return out + " \r\n";
  }
  std::string original_;
};

TEST_F(RecordCommandsTest, PrintLabelReturnsToTheDisplayWaitAfterASearch) {
  // With this flag set, the print command goes back to the display wait; without it, as in the
  // next test, the same command ends at the main menu.
  app.state.search_result_flag = true;
  terminal.type("Pl");
  Outcome outcome = show(4);
  EXPECT_TRUE(outcome.script_ended);
  EXPECT_EQ(printed(), standard_label());
  EXPECT_TRUE(terminal.tones().empty());
  EXPECT_EQ(text_at(22, 43, 37), "[PL] 5/10  3.5x1                 ANY ");
  EXPECT_EQ(text_at(24, 1, 15), "[SPACE]  Search");
  // Still waiting in the display command wait: SPACE continues.
  terminal.type(" ");
  outcome = show_again();
  ASSERT_TRUE(outcome.choice);
  EXPECT_EQ(*outcome.choice, Next::continue_search);
}

TEST_F(RecordCommandsTest, PrintWithNothingToReturnToEndsAtTheMainMenu) {
  terminal.type("PL");
  EXPECT_TRUE(show(4).to_main_menu);
  EXPECT_EQ(printed(), standard_label());
}

TEST_F(RecordCommandsTest, PrintAtTheSavePromptShowsTheSavePromptAgain) {
  // NEW overtypes the first three characters of "F1-2" and leaves "NEW2". S can still save after
  // PL because printing comes back to the save prompt.
  terminal.type("E" + std::string("NEW") + enter(6) + "PL" + "S" + esc());
  EXPECT_TRUE(show(2).to_main_menu);
  EXPECT_EQ(stored(2).substr(0, 50), field_text("NEW2"));
  // The label shows the edited, not yet saved, fields.
  EXPECT_EQ(printed().substr(0, 5), "NEW2 ");
  EXPECT_FALSE(app.state.print_after_edit_flag);
}

TEST_F(RecordCommandsTest, AWrongSecondKeyPrintsNothingAndTheWaitGoesOn) {
  app.state.search_result_flag = true;
  // T completes no print command, and the blank after it is taken as SPACE, which continues the
  // search and so gives the outcome its choice.
  terminal.type("PT" + std::string(" "));
  const Outcome outcome = show(3);
  ASSERT_TRUE(outcome.choice);
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(terminal.tones(), (std::vector<ScriptedTerminal::Tone>{{1000, 2}, {800, 2}}));
}

TEST_F(RecordCommandsTest, NoSecondKeyInTimeGivesTheErrorSignalAndTheMenu) {
  app.state.search_result_flag = true;
  terminal.type("P");
  // The pause outlasts the wait for the second key, so the L comes too late to print anything.
  terminal.pause(3100);
  terminal.type("L");
  EXPECT_TRUE(show(3).to_main_menu);
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(terminal.tones().size(), 2u);
}

TEST_F(RecordCommandsTest, PrintInAddModeReturnsToTheAddModeWait) {
  // S after PL still saves the new record as number 11, which shows that printing kept both add
  // mode and the typed fields.
  terminal.type("1" + std::string("NEW ONE") + enter(6) + "PL" + "S");
  resume();
  EXPECT_EQ(printed().substr(0, 7), "NEW ONE");
  EXPECT_EQ(stored(11).substr(0, 50), field_text("NEW ONE"));
  EXPECT_EQ(read("CLIENTS.CNT"), "12\r\n");
}

TEST_F(RecordCommandsTest, TheReportPrintsTheNumberShownAfterRecordNo) {
  // Before the first save the new record's number N, after it N - 1: the same record.
  terminal.type("1" + enter(6) + "PR" + "S" + "PR");
  resume();
  const std::string heading = "RECORDIA-PRO RECORD NO: 11 ";
  // Searching again from first + 1 demands a second report with the same number. The save has
  // moved the next record number to 12 by then, so a heading that used it unadjusted would fail
  // the last check.
  const std::size_t first = printed().find(heading);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(printed().find(heading, first + 1), std::string::npos);
  EXPECT_EQ(printed().find("RECORD NO: 12 "), std::string::npos);
}

TEST_F(RecordCommandsTest, SwapExchangesTwoFieldsOnTheScreenUntilSaved) {
  terminal.type(key(scan::kAltS) + "1x6");  // a wrong second key asks for the second again
  show(5);
  EXPECT_EQ(terminal.beeps(), 1);
  // The argument is a screen row, not a field number: row 4 holds field 1 and row 10 holds field
  // 6.
  EXPECT_EQ(field_on_screen(4), field_text("F6-5"));
  EXPECT_EQ(field_on_screen(10), field_text("F1-5"));
  EXPECT_EQ(read("CLIENTS"), original_);
  // Down, six lines and S save it.
  terminal.type(key(scan::kDown) + enter(6) + "S" + esc());
  show_again();
  EXPECT_EQ(stored(5), record({"F6-5", "F2-5", "F3-5", "F4-5", "F5-5", "F1-5"}));
}

TEST_F(RecordCommandsTest, SwapOfOneFieldWithItselfOrEscChangesNothing) {
  terminal.type(key(scan::kAltS) + "22");
  // 9 is outside 1-6, so the box stays open for another key.
  terminal.type(key(scan::kAltS) + "9");
  show(5);
  // The wrong key beeps and draws the box again.
  EXPECT_EQ(terminal.beeps(), 1);
  EXPECT_EQ(text_at(15, 32, 16), "\xDA\xC4\xC4Swap fields\xC4\xBF");
  EXPECT_EQ(text_at(16, 32, 16), "\xB3 PRESS 1-6:   \xB3");
  terminal.type(esc() + esc());
  EXPECT_TRUE(show_again().to_main_menu);
  for (int k = 1; k <= 6; ++k)
    EXPECT_EQ(app.state.working_field(k), field_text("F" + std::to_string(k) + "-5"));
}

TEST_F(RecordCommandsTest, RotateMovesFieldFiveToLineTwoAndFourTimesRestores) {
  terminal.type(key(scan::kAltX));
  show(1);
  EXPECT_EQ(
      app.state.working_fields,
      (std::array<std::string, 6>{field_text("F1-1"), field_text("F5-1"), field_text("F2-1"),
                                  field_text("F3-1"), field_text("F4-1"), field_text("F6-1")}));
  EXPECT_EQ(field_on_screen(5), field_text("F5-1"));
  terminal.type(key(scan::kAltX) + key(scan::kAltX) + key(scan::kAltX));
  show_again();
  for (int k = 1; k <= 6; ++k)
    EXPECT_EQ(app.state.working_field(k), field_text("F" + std::to_string(k) + "-1"));
}

TEST_F(RecordCommandsTest, CopyAppendsTheFieldsAsShown) {
  // The rotation is not saved before the copy, so the new record shows whether the copy takes the
  // displayed order or the stored one.
  terminal.type(key(scan::kAltX) + key(scan::kAltC) + key(scan::kAltO));
  EXPECT_TRUE(show(7).to_main_menu);
  EXPECT_EQ(read("CLIENTS").size(), 11u * 300);
  EXPECT_EQ(stored(11), record({"F1-7", "F5-7", "F2-7", "F3-7", "F4-7", "F6-7"}));
  // Record 7 starts at byte 6 x 300 = 1800; it must keep its old field order.
  EXPECT_EQ(stored(7), original_.substr(6 * 300, 300));
  EXPECT_EQ(read("CLIENTS.CNT"), "12\r\n");
  EXPECT_EQ(app.state.next_record_number, 12);
}

TEST_F(RecordCommandsTest, CopyWithoutAltOBeepsAndCopiesNothing) {
  // A plain O is not Alt-O: the copy is dropped and the screen ends at the main menu.
  terminal.type(key(scan::kAltC) + "O");
  EXPECT_TRUE(show(7).to_main_menu);
  EXPECT_EQ(terminal.beeps(), 1);
  EXPECT_EQ(read("CLIENTS"), original_);
  EXPECT_EQ(read("CLIENTS.CNT"), "11\r\n");
}

TEST_F(RecordCommandsTest, CopyAndHelpAreRefusedInAddMode) {
  terminal.type("1" + enter(6) + key(scan::kAltC) + key(scan::kF1) + esc());
  resume();
  // Each of the two refused keys sounds two tones.
  EXPECT_EQ(terminal.tones().size(), 4u);
  EXPECT_EQ(read("CLIENTS"), original_);
}

TEST_F(RecordCommandsTest, HelpPageRestoresTheLowerScreenWithoutTheSearchLine) {
  app.state.search_result_flag = true;
  terminal.type(key(scan::kF1));
  show(2);
  EXPECT_EQ(row(15),
            " [ALT][S] SWAP FIELDS 1-6; [ALT][CO]=COPY DISPLAYED RECORD.  To save an [ALT][S]");
  EXPECT_EQ(row(17),
            "                       NOTES ON DISPLAYED RECORD PRINTING                       ");
  EXPECT_EQ(text_at(24, 33, 15), " Press any key ");
  EXPECT_EQ(cell(24, 1).attr, (Attribute{0, 7, false}));
  // Any key closes it, an extended one too; the lower screen comes back.
  terminal.type(key(scan::kF1) + key(scan::kUp));
  show_again();
  EXPECT_EQ(text_at(24, 1, 15), std::string(15, ' '));
  EXPECT_EQ(text_at(18, 1, 15), "[ESC] Goto Menu");
  EXPECT_EQ(text_at(15, 21, 22), " INDEPENDENT LABELS   ");
  EXPECT_EQ(text_at(23, 66, 9), " F1 Help ");
  EXPECT_EQ(row(16).substr(0, 20), std::string(20, ' '));
  EXPECT_TRUE(terminal.tones().empty());  // the closing key is used up whole
  // SPACE still continues the scan.
  terminal.type(" ");
  ASSERT_TRUE(show_again().choice);
}

}  // namespace
}  // namespace recordia::testing
