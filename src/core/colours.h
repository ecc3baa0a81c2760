// The colour pairs of the screens: normal, highlight, frame and reverse (the normal colours
// with foreground and background exchanged), and a table-driven text drawer for screens whose
// layout is data.
#pragma once

#include <span>
#include <string_view>

#include "core/ui.h"

namespace recordia {

enum class Colours {
  Normal,
  Highlight,
  Frame,
  Reverse,
  // highlight foreground on the frame foreground as background (print legend headings)
  HighlightOnFrame,
};

// Sets the console's colours to the pair named.
void set_colours(Ui ui, Colours colours);
inline void set_normal_colours(Ui ui) { set_colours(ui, Colours::Normal); }
inline void set_highlight_colours(Ui ui) { set_colours(ui, Colours::Highlight); }
inline void set_frame_colours(Ui ui) { set_colours(ui, Colours::Frame); }
inline void set_reverse_colours(Ui ui) { set_colours(ui, Colours::Reverse); }

// One text of a screen: written at (row, column) in the given colours.
struct ScreenText {
  int row;
  int column;
  Colours colours;
  std::string_view text;
};

// Writes each text of the table in order; leaves the colours of the last one set.
void draw_texts(Ui ui, std::span<const ScreenText> texts);

// Writes count copies of byte ch at (row, column) in the given colours.
void draw_repeated(Ui ui, int row, int column, Colours colours, unsigned char ch, int count);

// Blanks count columns from (row, column) in the current colours.
void blank(Ui ui, int row, int column, int count);

}  // namespace recordia
