// Where the labels of a printout go on label sheets: label k into the next cell, row by row,
// left to right, a new sheet when one is full; labels wider or taller than their cells scaled
// down evenly to fit inside the cells' inner margin, never clipped, all labels of a printout
// at one scale, and a label that would need text below the smallest size left for a plain
// page. Sizes in points.
#pragma once

#include <vector>

#include "pdf/label_sheets.h"
#include "pdf/printed_pages.h"

namespace recordia {

// The margin kept free inside every cell: 1/16 inch.
constexpr double kCellMargin = 72.0 / 16;

// A label's printed extent from its origin (the left margin, the top of its first line).
struct LabelExtent {
  double width = 0;
  double height = 0;
};

struct LabelPlacement {
  int sheet = 1;        // the sheet (page of the sheet part), from 1
  int cell = 1;         // the cell on that sheet, from 1
  double x = 0, y = 0;  // where the label's origin goes on the page
  double scale = 1;
};

// Label index (from 0) of a printout whose first label goes to cell start_cell of the first
// sheet, at the scale that fits it alone into its cell (1 when it fits as it is).
LabelPlacement place_label(const LabelSheet& sheet, int start_cell, int index, LabelExtent extent);

// The smallest text drawn on a label sheet, in points.
constexpr double kSmallestLabelText = 6;

// A label of a sheet printout that goes on a plain page: its number in the printout (from 1)
// and the size its text would have had in a cell, in points.
struct LabelOnPlainPage {
  int label = 0;
  double text_size = 0;
};

// How the labels of one printout go on a sheet, decided label by label as each one's extent
// becomes known: the next cell, or a plain page when its text would be smaller than
// kSmallestLabelText. What it keeps grows only with the labels that go on plain pages.
class SheetPlanner {
 public:
  // Labels whose text is text_size points high at full size, on the sheet.
  SheetPlanner(const LabelSheet& sheet, double text_size) : sheet_(sheet), text_size_(text_size) {}

  // The next label (numbered from 1 in the order added) has the extent; a label that prints
  // nothing (0 x 0) takes a cell at no scale of its own. Returns whether it goes on the sheet.
  bool add(LabelExtent extent);

  // Whether label k (from 1) goes on the sheet; only of labels added.
  bool on_sheet(int label) const;
  // The scale of every label on the sheet: the smallest fit among them, at most 1.
  double scale() const { return scale_; }
  int cells_used() const { return cells_used_; }
  // The labels that go on plain pages, in order.
  const std::vector<LabelOnPlainPage>& plain_labels() const { return plain_; }

 private:
  const LabelSheet& sheet_;
  double text_size_;
  double scale_ = 1;
  int cells_used_ = 0;
  int labels_ = 0;
  std::vector<LabelOnPlainPage> plain_;
};

}  // namespace recordia
