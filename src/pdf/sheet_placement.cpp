#include "pdf/sheet_placement.h"

#include <algorithm>
#include <cstdio>

#include "pdf/run_painter.h"

namespace recordia {

LabelPlacement place_label(const LabelSheet& sheet, int start_cell, int index,
                           const LabelExtent& extent) {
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

void SheetPlanner::add(const LabelExtent& extent) {
  ++cells_used_;
  const LabelPlacement fit = place_label(sheet_, 1, 0, extent);
  if (fit.scale >= scale_) return;
  scale_ = fit.scale;
  // The comparison leaves room for rounding: a label that needs exactly the smallest size
  // is not small.
  if (scale_ * text_size_ >= kSmallestLabelText * (1 - 1e-9)) return;
  const double room_w = sheet_.label_width - 2 * kCellMargin;
  small_ = SmallLabelText{cells_used_, extent, scale_ * text_size_,
                          extent.width > 0 && room_w / extent.width <= fit.scale * (1 + 1e-9)};
}

namespace {

std::string decimals(double value, int places) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", places, value);
  return text;
}

std::string inches(double points) { return decimals(points / 72, 2) + " in"; }

}  // namespace

std::string SmallLabelText::reason(std::string_view sheet_name, double room_width,
                                   double room_height) const {
  std::string text = "labels on " + std::string(sheet_name) + " print at " +
                     decimals(text_size, 1) + " pt, below " + decimals(kSmallestLabelText, 0) +
                     " pt: label " + std::to_string(label);
  if (too_wide) {
    std::string line = extent.widest_line;
    constexpr std::size_t kShown = 20;
    if (line.size() > kShown) line = line.substr(0, kShown) + "...";
    return text + "'s line \"" + line + "\" is " + inches(extent.width) + " wide, the cell " +
           inches(room_width);
  }
  return text + " is " + inches(extent.height) + " high, the cell " + inches(room_height);
}

}  // namespace recordia
