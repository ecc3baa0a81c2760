/*
 * Turns the colour names into the foreground and background pairs held in the state, and draws
 * texts and runs of characters with them. The pairs are read at each call, so a changed pair shows
 * from the next drawing on. The console keeps the last pair set, which blank relies on.
 */
#include "core/colours.h"

namespace recordia {

void set_colours(App& app, Colours colours) {
  const State& s = app.state;
  switch (colours) {
    case Colours::Normal:
      app.console.set_colour(s.normal_colours.foreground, s.normal_colours.background);
      break;
    case Colours::Highlight:
      app.console.set_colour(s.highlight_colours.foreground, s.highlight_colours.background);
      break;
    case Colours::Frame:
      app.console.set_colour(s.frame_colours.foreground, s.frame_colours.background);
      break;
    case Colours::Reverse:
      // With normal colours of 7 on 0 this sets 0 on 7.
      app.console.set_colour(s.normal_colours.background, s.normal_colours.foreground);
      break;
    case Colours::HighlightOnFrame:
      app.console.set_colour(s.highlight_colours.foreground, s.frame_colours.foreground);
      break;
  }
}

void draw_texts(App& app, std::span<const ScreenText> texts) {
  for (const ScreenText& t : texts) {
    set_colours(app, t.colours);
    app.console.write_at(t.row, t.column, t.text);
  }
}

void draw_repeated(App& app, int row, int column, Colours colours, unsigned char ch, int count) {
  set_colours(app, colours);
  app.console.write_repeated(row, column, ch, count);
}

void blank(App& app, int row, int column, int count) {
  app.console.write_repeated(row, column, ' ', count);
}

}  // namespace recordia
