// Rows that change by a sideways move. A character typed in insert mode moves the rest of its
// line one column right, a deleted one moves it left; redrawn cell by cell, that costs a byte
// or more for every cell that moved. A terminal that can insert and delete characters moves
// them itself: the planner finds such a move between what a row shows and what it is to show,
// and the cells that are still to be written after it.
#pragma once

#include <span>
#include <vector>

#include "platform/screen.h"

namespace recordia {

// One terminal operation on a row: count blanks inserted at column (the cells from there on
// move right, the last ones fall off the row) or count cells deleted at column (the cells
// right of them move left, blanks come in at the row's end). Columns from 1.
struct RowShiftStep {
  enum class Kind { Insert, Delete };
  Kind kind;
  int column;
  int count;
  bool operator==(const RowShiftStep&) const = default;
};

// The cell a terminal puts where it inserts or deletes: a blank in its own default colours,
// which no cell of the screen model has, so it is always written over afterwards.
constexpr Cell kTerminalBlank{0, Attribute{0xFF, 0xFF, false}};

// The steps (none, one or two) that bring a row from shown to wanted with the fewest bytes,
// as estimated: each step costs about as much as cursor_step_bytes cells, each cell still to
// be written after the steps one. Empty when writing the changed cells is as cheap. Only
// the operations the terminal has are used (can_insert, can_delete). The rows have the same
// length.
std::vector<RowShiftStep> plan_row_shift(std::span<const Cell> shown, std::span<const Cell> wanted,
                                         bool can_insert, bool can_delete,
                                         int cursor_step_bytes = 10);

// Applies the steps to a row as the terminal does.
void apply_row_shift(std::span<Cell> row, const std::vector<RowShiftStep>& steps);

// The number of cells in which two rows of the same length differ.
int cells_differing(std::span<const Cell> a, std::span<const Cell> b);

}  // namespace recordia
