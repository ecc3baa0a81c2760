// Where the labels of a printout go on label sheets: label k into the next cell, row by row,
// left to right, a new sheet when one is full; labels wider or taller than their cells scaled
// down evenly to fit inside the cells' inner margin, never clipped, all labels of a printout
// at one scale. A printout is never split between the sheet and plain pages: where the one
// scale makes text smaller than the smallest size, every label still goes on the sheet and the
// label that set the scale is told, so the user can be told why. Sizes in points.
#pragma once

#include <optional>
#include <string>
#include <string_view>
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
  std::string widest_line = {};  // the text of the line that reaches furthest right
};

struct LabelPlacement {
  int sheet = 1;        // the sheet (page of the sheet part), from 1
  int cell = 1;         // the cell on that sheet, from 1
  double x = 0, y = 0;  // where the label's origin goes on the page
  double scale = 1;
};

// Label index (from 0) of a printout whose first label goes to cell start_cell of the first
// sheet, at the scale that fits it alone into its cell (1 when it fits as it is).
LabelPlacement place_label(const LabelSheet& sheet, int start_cell, int index,
                           const LabelExtent& extent);

// The smallest text drawn on a label sheet, in points.
constexpr double kSmallestLabelText = 6;

// The label that set a sheet printout's scale, when that scale makes its text smaller than
// kSmallestLabelText: its number in the printout (from 1), its extent, and the text size.
struct SmallLabelText {
  int label = 0;
  LabelExtent extent;
  double text_size = 0;
  bool too_wide = false;  // its width set the scale (else its height)

  // Why the labels print small, e.g. "labels on 5160 print at 5.8 pt, below 6 pt: label 2's
  // line "WWW..." is 3.75 in wide, the cell 2.50 in"; room: the cell inside its margin.
  std::string reason(std::string_view sheet_name, double room_width, double room_height) const;
};

// How the labels of one printout go on a sheet, decided label by label as each one's extent
// becomes known: each takes the next cell, and the scale of all is the smallest fit.
class SheetPlanner {
 public:
  // Labels whose text is text_size points high at full size, on the sheet.
  SheetPlanner(const LabelSheet& sheet, double text_size) : sheet_(sheet), text_size_(text_size) {}

  // The next label (numbered from 1 in the order added) has the extent; a label that prints
  // nothing (0 x 0) takes a cell at no scale of its own.
  void add(const LabelExtent& extent);

  // The scale of every label on the sheet: the smallest fit among them, at most 1.
  double scale() const { return scale_; }
  int cells_used() const { return cells_used_; }
  // The label that makes the text smaller than kSmallestLabelText; nothing when none does.
  const std::optional<SmallLabelText>& small_text() const { return small_; }

 private:
  const LabelSheet& sheet_;
  double text_size_;
  double scale_ = 1;
  int cells_used_ = 0;
  std::optional<SmallLabelText> small_;
};

}  // namespace recordia
