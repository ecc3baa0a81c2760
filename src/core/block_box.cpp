#include "core/block_box.h"

#include "core/colours.h"

namespace recordia {

void draw_block_box(Ui ui, const BlockBox& box) {
  const int width = box.right_column - box.left_column - 1;
  draw_repeated(ui, box.top_row, box.left_column + 1, Colours::Frame, 0xDF, width);
  for (int row = box.top_row; row <= box.bottom_row; ++row) {
    draw_repeated(ui, row, box.left_column, Colours::Frame, 0xDB, 1);
    draw_repeated(ui, row, box.right_column, Colours::Frame, 0xDB, 1);
  }
  draw_repeated(ui, box.bottom_row, box.left_column + 1, Colours::Frame, 0xDC, width);
  for (int row = box.top_row + 1; row <= box.bottom_row; ++row)
    draw_repeated(ui, row, box.left_column - 1, Colours::Highlight, 0xDB, 1);
  draw_repeated(ui, box.bottom_row + 1, box.left_column - 1, Colours::Highlight, 0xDF,
                box.shadow_length);
  set_normal_colours(ui);
}

}  // namespace recordia
