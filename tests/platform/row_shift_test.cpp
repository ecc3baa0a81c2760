// The planner of sideways moves in a row: what a typed, inserted or deleted character costs,
// and that the steps with the cells written after them give the wanted row exactly.
#include "platform/row_shift.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace recordia {
namespace {

using Kind = RowShiftStep::Kind;

// A row of the text's characters, the frame characters '|' in a colour of their own.
std::vector<Cell> row_of(const std::string& text) {
  std::vector<Cell> row(static_cast<std::size_t>(kScreenColumns));
  for (std::size_t i = 0; i < row.size(); ++i) {
    row[i].ch = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
    if (row[i].ch == '|') row[i].attr.foreground = 14;
  }
  return row;
}

TEST(RowShiftTest, MovesWhatMovedAndLeavesTheNewCellsToWrite) {
  const std::string field = " NAME>| Hello World and more text here                  | Full-Line";
  const std::string prompt = "Enter search name: Hello World and more text";
  struct Case {
    const char* what;
    std::string shown, wanted;
    std::vector<RowShiftStep> steps;
    int left_to_write;  // -1: not counted
  };
  const Case cases[] = {
      {"insert in a framed field: the frame is put back",
       field,
       " NAME>| HYello World and more text here                 | Full-Line",
       {{Kind::Delete, 39, 1}, {Kind::Insert, 10, 1}},
       1},
      {"insert on a prompt line: nothing right of the text to keep",
       prompt,
       "Enter search name: HeYllo World and more text",
       {{Kind::Insert, 22, 1}},
       1},
      {"two characters at once",
       prompt,
       "Enter search name: HeYYllo World and more text",
       {{Kind::Insert, 22, 2}},
       2},
      {"backspace in a framed field",
       field,
       " NAME>| Hllo World and more text here                   | Full-Line",
       {{Kind::Delete, 10, 1}, {Kind::Insert, 38, 1}},
       1},
      {"delete on a prompt line",
       prompt,
       "Enter search name: Hello orld and more text",
       {{Kind::Delete, 26, 1}},
       1},  // the blank the terminal brings in at the end
      {"overtype: one cell, no move",
       prompt,
       "Enter search name: HeXlo World and more text",
       {},
       1},
      {"a move too short to pay", "ab  ", "xab  ", {}, 3},
      {"unrelated text", prompt, "Something else entirely, not a move of the old", {}, -1},
      {"nothing changed", prompt, prompt, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Cell> shown = row_of(c.shown);
    const std::vector<Cell> wanted = row_of(c.wanted);
    const std::vector<RowShiftStep> steps = plan_row_shift(shown, wanted, true, true);
    EXPECT_EQ(steps, c.steps);
    std::vector<Cell> moved = shown;
    apply_row_shift(moved, steps);
    if (c.left_to_write >= 0) {
      EXPECT_EQ(cells_differing(moved, wanted), c.left_to_write);
    }
    // Writing the cells that still differ gives the wanted row, whatever the plan.
    for (std::size_t i = 0; i < moved.size(); ++i)
      if (!(moved[i] == wanted[i])) moved[i] = wanted[i];
    EXPECT_EQ(moved, wanted);
  }
}

TEST(RowShiftTest, WithoutBothOperationsNothingMoves) {
  const std::vector<Cell> shown = row_of("Enter: Hello World and more text");
  const std::vector<Cell> wanted = row_of("Enter: HYello World and more text");
  EXPECT_TRUE(plan_row_shift(shown, wanted, false, true).empty());
  EXPECT_TRUE(plan_row_shift(shown, wanted, true, false).empty());
  EXPECT_FALSE(plan_row_shift(shown, wanted, true, true).empty());
}

TEST(RowShiftTest, TheTerminalsStepsAtTheRowsEnds) {
  // Inserting pushes the last cells off the row; deleting brings the terminal's blanks in.
  std::vector<Cell> row = row_of(std::string(kScreenColumns, 'a'));
  row.back().ch = 'z';
  apply_row_shift(row, {{Kind::Insert, 1, 2}});
  EXPECT_EQ(row[0], kTerminalBlank);
  EXPECT_EQ(row[1], kTerminalBlank);
  EXPECT_EQ(row[2].ch, 'a');
  EXPECT_EQ(row.back().ch, 'a');
  apply_row_shift(row, {{Kind::Delete, 79, 5}});  // more than the row holds there
  EXPECT_EQ(row[77].ch, 'a');
  EXPECT_EQ(row[78], kTerminalBlank);
  EXPECT_EQ(row[79], kTerminalBlank);
}

}  // namespace
}  // namespace recordia
