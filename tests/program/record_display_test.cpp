// Display mode of the record screen as a scan uses it: editing and saving, Esc from a line,
// delete, paging, continuing the scan and the replace question.
#include <gtest/gtest.h>

#include "data/record_file.h"
#include "program/record_fixture.h"

namespace recordia::testing {
namespace {

class RecordDisplayTest : public RecordScreenTest {
 protected:
  void SetUp() override {
    start({{"ALPHA", "A2", "A3", "A4", "A5", "A6"},
           {"BRAVO", "B2", "B3", "B4", "B5", "B6"},
           {"CHARLIE", "C2", "C3", "C4", "C5", "C6"}});
    app.state.search_result_flag = true;
    original_ = read("CLIENTS");
  }
  std::string original(long n) {
    return original_.substr(static_cast<std::size_t>((n - 1) * 300), 300);
  }
  std::string original_;
};

TEST_F(RecordDisplayTest, EditAndSaveRewritesTheShownRecordOnly) {
  terminal.type("E" + std::string("BR") + enter() + "X" + enter(5) + "S" + " ");
  const Outcome outcome = show(2);
  ASSERT_TRUE(outcome.choice);
  EXPECT_EQ(*outcome.choice, Next::continue_search);
  EXPECT_EQ(stored(2), record({"BRAVO", "X2", "B3", "B4", "B5", "B6"}));
  EXPECT_EQ(stored(1), original(1));
  EXPECT_EQ(stored(3), original(3));
  EXPECT_EQ(read("CLIENTS.CNT"), "4\r\n");
  EXPECT_EQ(text_at(16, 1, 12), "Searching...");
  EXPECT_TRUE(cell(16, 1).attr.blink);
  // The record file opened by the save is closed for the scan to reopen.
  EXPECT_FALSE(app.data_file.records.is_open());
}

TEST_F(RecordDisplayTest, EscInALineShowsTheRecordAgainWithTheAcceptedLines) {
  terminal.type("E" + std::string("NEW") + enter() + "ZZ" + esc());
  Outcome outcome = show(1);
  EXPECT_TRUE(outcome.script_ended);
  EXPECT_EQ(field_on_screen(4), field_text("NEWHA"));
  EXPECT_EQ(field_on_screen(5), field_text("A2"));
  EXPECT_EQ(text_at(18, 1, 15), "[ESC] Goto Menu");
  EXPECT_EQ(text_at(24, 1, 15), "[SPACE]  Search");
  EXPECT_EQ(stored(1), original(1));
  EXPECT_EQ(app.state.input_column_limit, 79);

  // E starts the pass at line 1 again with the new text; S saves it.
  terminal.type("E" + enter(6) + "S" + esc());
  outcome = show_again();
  EXPECT_TRUE(outcome.to_main_menu);
  EXPECT_EQ(stored(1), record({"NEWHA", "A2", "A3", "A4", "A5", "A6"}));
}

TEST_F(RecordDisplayTest, EscAtTheSavePromptLosesTheChanges) {
  terminal.type("E" + std::string("LOST") + enter(6));
  show(3);
  EXPECT_EQ(text_at(20, 1, 15), "[S] Save Record");
  EXPECT_TRUE(cell(20, 2).attr.blink);
  terminal.type(esc());
  EXPECT_TRUE(show_again().to_main_menu);
  EXPECT_EQ(stored(3), original(3));
}

TEST_F(RecordDisplayTest, DeleteWritesBlanksAndKeepsTheNumberAndCount) {
  terminal.type("D" + std::string("d"));
  show(2);
  EXPECT_EQ(stored(2), std::string(300, ' '));
  EXPECT_EQ(stored(1), original(1));
  EXPECT_EQ(read("CLIENTS.CNT"), "4\r\n");
  EXPECT_EQ(text_at(1, 33, 13), "Record No: 2 ");
  EXPECT_EQ(text_at(1, 56, 21), "Number of Records: 3 ");
  EXPECT_EQ(field_on_screen(4), std::string(50, ' '));
}

TEST_F(RecordDisplayTest, DeleteThenAnotherKeyGoesToTheMenuWithoutASound) {
  terminal.type("DX");
  EXPECT_TRUE(show(2).to_main_menu);
  EXPECT_TRUE(terminal.tones().empty());
  EXPECT_EQ(read("CLIENTS"), original_);
}

TEST_F(RecordDisplayTest, DeleteTimesOutWithTheErrorSignal) {
  terminal.type("D");
  terminal.pause(2500);
  terminal.type("D");
  EXPECT_TRUE(show(2).to_main_menu);
  EXPECT_EQ(terminal.tones().size(), 2u);
  EXPECT_EQ(read("CLIENTS"), original_);
  EXPECT_FALSE(terminal.script_done());  // the late D is left for the main menu
}

TEST_F(RecordDisplayTest, PagingAsksForTheNeighbouringRecord) {
  app.state.search_result_flag = false;
  app.state.requested_record_number = 2;
  terminal.type(key(scan::kPgDn));
  Outcome outcome = show(2);
  ASSERT_TRUE(outcome.choice);
  EXPECT_EQ(*outcome.choice, Next::page_to_record(3));
  // Not past the last record; then back one. SPACE is no command while paging.
  terminal.type(key(scan::kPgDn) + " " + key(scan::kPgUp));
  outcome = show(3);
  ASSERT_TRUE(outcome.choice);
  EXPECT_EQ(terminal.tones().size(), 4u);
  EXPECT_EQ(*outcome.choice, Next::page_to_record(2));
  EXPECT_EQ(text_at(24, 1, 15), std::string(15, ' '));
  // Not before record 1.
  terminal.type(key(scan::kPgUp) + esc());
  EXPECT_TRUE(show(1).to_main_menu);
  EXPECT_EQ(terminal.tones().size(), 6u);
}

TEST_F(RecordDisplayTest, PagingNeedsARequestedRecord) {
  terminal.type(key(scan::kPgDn) + key(scan::kPgUp) + " ");
  const Outcome outcome = show(2);
  ASSERT_TRUE(outcome.choice);
  EXPECT_EQ(*outcome.choice, Next::continue_search);
  EXPECT_EQ(terminal.tones().size(), 4u);
}

struct ReplaceCase {
  std::string keys;
  Next choice;
};

TEST_F(RecordDisplayTest, TheReplaceQuestion) {
  app.state.replace_verify_flag = true;
  const ReplaceCase cases[] = {
      {"y", Next::replace_then_continue},
      {"N", Next::continue_search},
      {"X ", Next::continue_search},  // another key leaves the question for the wait
  };
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(c.keys);
    terminal.type(c.keys);
    const Outcome outcome = show(1);
    ASSERT_TRUE(outcome.choice);
    EXPECT_EQ(*outcome.choice, c.choice);
    // Every way on shows "Searching..." over the question, as SPACE does.
    EXPECT_EQ(text_at(16, 1, 15), "Searching.../N)");
  }
}

TEST_F(RecordDisplayTest, RefusedKeysGiveTheErrorSignal) {
  terminal.type("Q" + key(scan::kHome) + " ");
  show(1);
  EXPECT_EQ(terminal.tones(),
            (std::vector<ScriptedTerminal::Tone>{{1000, 2}, {800, 2}, {1000, 2}, {800, 2}}));
}

TEST_F(RecordDisplayTest, TheStackStaysFlatThroughAThousandEditsEscapesAndSaves) {
  for (int i = 0; i < 1000; ++i) {
    terminal.type("E" + std::string(1, static_cast<char>('A' + i % 26)) + esc());
    terminal.type(key(scan::kDown) + enter(6) + "S");
  }
  terminal.type(" ");
  const Outcome outcome = show(2);
  ASSERT_TRUE(outcome.choice);
  EXPECT_EQ(*outcome.choice, Next::continue_search);
  EXPECT_EQ(stored(2), original(2));
}

}  // namespace
}  // namespace recordia::testing
