// Where the labels of a printout go on label sheets: label k into the next cell, row by row,
// left to right, a new sheet when one is full; a label wider or taller than its cell scaled
// down evenly to fit inside the cell's inner margin, never clipped. Sizes in points.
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
// sheet.
LabelPlacement place_label(const LabelSheet& sheet, int start_cell, int index, LabelExtent extent);

// The extents of labels 1 to labels.size() of printed pages, each from its origin; a label
// that printed nothing has extent 0 x 0. A line of text counts line_height points high.
std::vector<LabelExtent> label_extents(const PrintedPages& pages, double line_height);

// The vertical distance in 1/360 inch from a label's origin to the top of a run's line.
int offset_from_origin(const PrintedPages& pages, const LabelOrigin& origin, const TextRun& run);

}  // namespace recordia
