#include "core/colours.h"

namespace recordia {

void set_colours(Ui ui, Colours colours) {
  switch (colours) {
    case Colours::Normal:
      ui.console.set_colour(ui.normal_colours.foreground, ui.normal_colours.background);
      break;
    case Colours::Highlight:
      ui.console.set_colour(ui.highlight_colours.foreground, ui.highlight_colours.background);
      break;
    case Colours::Frame:
      ui.console.set_colour(ui.frame_colours.foreground, ui.frame_colours.background);
      break;
    case Colours::Reverse:
      ui.console.set_colour(ui.normal_colours.background, ui.normal_colours.foreground);
      break;
    case Colours::HighlightOnFrame:
      ui.console.set_colour(ui.highlight_colours.foreground, ui.frame_colours.foreground);
      break;
  }
}

void draw_texts(Ui ui, std::span<const ScreenText> texts) {
  for (const ScreenText& t : texts) {
    set_colours(ui, t.colours);
    ui.console.write_at(t.row, t.column, t.text);
  }
}

void draw_repeated(Ui ui, int row, int column, Colours colours, unsigned char ch, int count) {
  set_colours(ui, colours);
  ui.console.write_repeated(row, column, ch, count);
}

void blank(Ui ui, int row, int column, int count) {
  ui.console.write_repeated(row, column, ' ', count);
}

}  // namespace recordia
