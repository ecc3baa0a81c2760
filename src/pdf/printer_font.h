// The font the printer's characters are drawn in: DejaVu Sans Mono (regular, bold, oblique and
// bold oblique), found through fontconfig, which has a glyph for every character of code
// page 437, box drawing and blocks included.
#pragma once

#include <cairo.h>

#include <array>

namespace recordia {

struct PrinterFont {
  // By style: 0 regular, 1 bold, 2 oblique, 3 bold oblique.
  std::array<cairo_font_face_t*, 4> faces{};
  // The glyph of each code page 437 byte in each style (bytes 0 and 255 are blanks).
  std::array<std::array<unsigned long, 256>, 4> glyphs{};
  // The advance of one character, and the font's ascent and descent, in ems.
  double advance_em = 0.6;
  double ascent_em = 0.93;
  double descent_em = 0.24;
};

// The font, looked up once for the life of the program. Throws std::runtime_error with a
// message that names the font and its package when fontconfig does not find it.
const PrinterFont& printer_font();

// Cairo has run out of memory and may have left its caches inconsistent: at the end of the
// program they are not given back, which cairo would then stop the program over.
void note_cairo_failure();

}  // namespace recordia
