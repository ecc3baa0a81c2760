// Draws text runs as printed characters: each character in its cell of the pitch, in the
// printer font's style, width and ribbon colour, as text that a PDF reader can search.
#pragma once

#include <cairo.h>

#include <span>
#include <string>
#include <vector>

#include "pdf/printed_pages.h"
#include "pdf/printer_font.h"

namespace recordia {

// The height of the printed characters at full size, in points: the capitals about as tall as
// a 9-pin printer's (7 dots of 1/72 inch), a line's box about as high as a line at 6 lines per
// inch.
constexpr double kPrinterTextSize = 10.5;

// The ink of a ribbon colour, as red, green and blue from 0 to 1.
struct Ink {
  double red, green, blue;
};
Ink ink_of(Ribbon colour);

class RunPainter {
 public:
  // Throws std::runtime_error when the printer font is missing.
  RunPainter() : font_(printer_font()) {}

  // Draws the run with its line's top-left corner at (left, top) in the context's units of
  // points (after whatever transformation the context holds): the characters' box (the font's
  // ascent and descent) starts at top.
  void paint(cairo_t* cr, const TextRun& run, double left, double top);

  // The height of the characters' box of a line, in points.
  double line_box_height() const;

 private:
  const PrinterFont& font_;
  std::vector<cairo_glyph_t> glyphs_;
  std::vector<cairo_text_cluster_t> clusters_;
  std::string utf8_;
};

// Points of 1/360-inch units.
constexpr double points(double units) { return units * kPointsPerInch / kUnitsPerInch; }

}  // namespace recordia
