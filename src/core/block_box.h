// The block-graphic box of the menus: a top edge of upper half blocks, a bottom edge of lower
// half blocks and full-block sides in the frame colours, with a shadow of full blocks down its
// left side and upper half blocks under it in the highlight colours.
#pragma once

#include "core/app.h"

namespace recordia {

struct BlockBox {
  int top_row, bottom_row;        // the rows of the two edges
  int left_column, right_column;  // the columns of the two sides
  int shadow_length;              // upper half blocks of the shadow under the box
};

// Draws the box: edges between the sides, sides on every row from top to bottom, the shadow in
// the column left of the box from the row under the top to the bottom row, and shadow_length
// upper half blocks on the row under the box from that column. Leaves the normal colours set.
// Reads: state.frame_colours, state.highlight_colours, state.normal_colours.
void draw_block_box(Ui ui, const BlockBox& box);

}  // namespace recordia
