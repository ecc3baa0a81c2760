#include "pdf/sheet_placement.h"

#include <algorithm>

#include "pdf/run_painter.h"

namespace recordia {

LabelPlacement place_label(const LabelSheet& sheet, int start_cell, int index, LabelExtent extent) {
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

SheetPlan plan_sheet(const LabelSheet& sheet, const std::vector<LabelExtent>& extents,
                     double text_size) {
  SheetPlan plan;
  plan.cell_offset.reserve(extents.size());
  plan.fit.reserve(extents.size());
  const double smallest = kSmallestLabelText / text_size;
  for (const LabelExtent& extent : extents) {
    const double fit = place_label(sheet, 1, 0, extent).scale;
    plan.fit.push_back(fit);
    // The comparison leaves room for rounding: a label that needs exactly the smallest size
    // stays on the sheet.
    if (fit < smallest * (1 - 1e-9)) {
      plan.cell_offset.push_back(-1);
      continue;
    }
    plan.cell_offset.push_back(plan.cells_used++);
    plan.scale = std::min(plan.scale, fit);
  }
  return plan;
}

}  // namespace recordia
