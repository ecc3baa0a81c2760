#include "record/print_legend.h"

#include "core/colours.h"
#include "print/print_layouts.h"

namespace recordia {

namespace {

// The headings of the legend's two blocks; each layout brings its own line.
constexpr ScreenText kHeadings[] = {
    {15, 43, Colours::HighlightOnFrame, " PRINT LABELS PER SPECIAL LABEL SETUP"},
    {15, 21, Colours::Reverse, " INDEPENDENT LABELS   "},
};
// The help key, drawn last: it lies over the end of a layout's line.
constexpr ScreenText kHelpKey[] = {{23, 66, Colours::HighlightOnFrame, " F1 Help "}};

}  // namespace

void draw_print_legend(Ui ui) {
  draw_texts(ui, kHeadings);
  for (const PrintLayout& layout : print_layouts()) draw_texts(ui, {&layout.legend, 1});
  draw_texts(ui, kHelpKey);
  set_normal_colours(ui);
}

}  // namespace recordia
