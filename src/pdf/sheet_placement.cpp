/*
 * Maps a label's number to a sheet, a cell and a page position, and settles label by label which
 * ones go on the sheets and how far they all shrink, with place_label supplying the fit that
 * SheetPlanner judges.
 */
#include "pdf/sheet_placement.h"

#include <algorithm>

#include "pdf/run_painter.h"

namespace recordia {

LabelPlacement place_label(const LabelSheet& sheet, int start_cell, int index, LabelExtent extent) {
  // With 30 cells in 3 columns, start_cell 29 and index 3 give k 31: sheet 2, cell 2, row 0,
  // column 1.
  const int k = start_cell - 1 + index;
  LabelPlacement place;
  place.sheet = k / sheet.cells() + 1;
  const int within = k % sheet.cells();
  place.cell = within + 1;
  const int row = within / sheet.columns, column = within % sheet.columns;
  place.x = sheet.left + column * sheet.horizontal_pitch + kCellMargin;
  place.y = sheet.top + row * sheet.vertical_pitch + kCellMargin;
  const double room_w = sheet.label_width - 2 * kCellMargin;
  const double room_h = sheet.label_height - 2 * kCellMargin;
  if (extent.width > room_w) place.scale = room_w / extent.width;
  if (extent.height > room_h) place.scale = std::min(place.scale, room_h / extent.height);
  return place;
}

bool SheetPlanner::add(LabelExtent extent) {
  ++labels_;
  const double fit = place_label(sheet_, 1, 0, extent).scale;
  // The comparison leaves room for rounding: a label that needs exactly the smallest size
  // stays on the sheet.
  if (fit < kSmallestLabelText / text_size_ * (1 - 1e-9)) {
    // Label numbers only rise, so plain_ stays sorted, as the binary search in on_sheet requires.
    plain_.push_back(LabelOnPlainPage{labels_, fit * text_size_});
    return false;
  }
  ++cells_used_;
  // Later labels can still lower this, so scale() is final only after the last add.
  scale_ = std::min(scale_, fit);
  return true;
}

bool SheetPlanner::on_sheet(int label) const {
  return !std::binary_search(
      plain_.begin(), plain_.end(), LabelOnPlainPage{label, 0},
      [](const LabelOnPlainPage& a, const LabelOnPlainPage& b) { return a.label < b.label; });
}

}  // namespace recordia
