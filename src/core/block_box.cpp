/*
 * Draws a menu box out of repeated block characters, edges and sides first and the shadow after,
 * through draw_repeated, which sets the colours for each piece.
 */
#include "core/block_box.h"

#include "core/colours.h"

namespace recordia {

void draw_block_box(App& app, const BlockBox& box) {
  // Counts the columns strictly between the sides: with sides at 10 and 20 the edges take 9
  // characters, columns 11 to 19.
  const int width = box.right_column - box.left_column - 1;
  draw_repeated(app, box.top_row, box.left_column + 1, Colours::Frame, 0xDF, width);
  for (int row = box.top_row; row <= box.bottom_row; ++row) {
    draw_repeated(app, row, box.left_column, Colours::Frame, 0xDB, 1);
    draw_repeated(app, row, box.right_column, Colours::Frame, 0xDB, 1);
  }
  draw_repeated(app, box.bottom_row, box.left_column + 1, Colours::Frame, 0xDC, width);
  for (int row = box.top_row + 1; row <= box.bottom_row; ++row)
    draw_repeated(app, row, box.left_column - 1, Colours::Highlight, 0xDB, 1);
  draw_repeated(app, box.bottom_row + 1, box.left_column - 1, Colours::Highlight, 0xDF,
                box.shadow_length);
  set_normal_colours(app);
}

}  // namespace recordia
