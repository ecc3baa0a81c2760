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

// How the labels of one printout go on a sheet.
struct SheetPlan {
  // For label k (from 0): the cell it takes counted from the start cell (0, 1, ...), or -1
  // when it goes on a plain page because its text would be smaller than kSmallestLabelText.
  std::vector<int> cell_offset;
  // For label k: the scale that would fit it alone into a cell.
  std::vector<double> fit;
  // The scale of every label on the sheet: the smallest fit among them, at most 1.
  double scale = 1;
  int cells_used = 0;
};

// The plan for labels of the extents, whose text is text_size points high at full size. A
// label that prints nothing takes a cell at no scale of its own.
SheetPlan plan_sheet(const LabelSheet& sheet, const std::vector<LabelExtent>& extents,
                     double text_size);

}  // namespace recordia
