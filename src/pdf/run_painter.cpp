/*
 * Turns a run of code page 437 bytes into positioned glyphs, paired with UTF-8 text so that the
 * PDF stays searchable. The pitch sets the cell width while the height stays fixed, so narrow
 * pitches squeeze the characters sideways.
 */
#include "pdf/run_painter.h"

#include <array>

#include "platform/cp437.h"

namespace recordia {

namespace {

constexpr double kFontHeightPt = kPrinterTextSize;
constexpr double kUnderlineBelowPt = 1.4;
constexpr double kUnderlineThicknessPt = 0.6;

}  // namespace

Ink ink_of(Ribbon colour) {
  // Indexed by the Ribbon value, so the order must match the enum.
  static constexpr std::array<Ink, 7> kInks = {{
      {0.0, 0.0, 0.0},     // black
      {0.85, 0.0, 0.55},   // magenta
      {0.0, 0.62, 0.85},   // cyan
      {0.45, 0.15, 0.70},  // violet
      {0.95, 0.78, 0.0},   // yellow
      {0.85, 0.10, 0.10},  // red
      {0.0, 0.55, 0.20},   // green
  }};
  return kInks[static_cast<std::size_t>(colour)];
}

double RunPainter::line_box_height() const {
  return (font_.ascent_em + font_.descent_em) * kFontHeightPt;
}

void RunPainter::paint(cairo_t* cr, const TextRun& run, double left, double top) {
  // Bold adds 1 and italic 2, matching the order of the font's faces and glyph tables.
  const std::size_t style = (run.bold ? 1u : 0u) + (run.italic ? 2u : 0u);
  const double cell = points(character_width(run.pitch, run.double_width));
  const double baseline = top + font_.ascent_em * kFontHeightPt;
  glyphs_.clear();
  clusters_.clear();
  utf8_.clear();
  for (std::size_t k = 0; k < run.text.size(); ++k) {
    const auto byte = static_cast<std::uint8_t>(run.text[k]);
    const std::size_t before = utf8_.size();
    append_utf8(utf8_, cp437_to_unicode(byte));
    glyphs_.push_back(
        cairo_glyph_t{font_.glyphs[style][byte], left + static_cast<double>(k) * cell, baseline});
    // One glyph stands for however many UTF-8 bytes its character took.
    clusters_.push_back(cairo_text_cluster_t{static_cast<int>(utf8_.size() - before), 1});
  }
  const Ink ink = ink_of(run.colour);
  cairo_set_source_rgb(cr, ink.red, ink.green, ink.blue);
  cairo_set_font_face(cr, font_.faces[style]);
  cairo_matrix_t matrix;
  // Makes the font's advance equal the cell: pica is 36 units or 7.2 points, and at an advance of
  // 0.6 em the horizontal scale is 12, against 10.5 vertically.
  cairo_matrix_init_scale(&matrix, cell / font_.advance_em, kFontHeightPt);
  cairo_set_font_matrix(cr, &matrix);
  cairo_show_text_glyphs(cr, utf8_.data(), static_cast<int>(utf8_.size()), glyphs_.data(),
                         static_cast<int>(glyphs_.size()), clusters_.data(),
                         static_cast<int>(clusters_.size()), cairo_text_cluster_flags_t{});
  // Drawn as one filled bar across all cells, so blanks are underlined too.
  if (run.underline) {
    cairo_rectangle(cr, left, baseline + kUnderlineBelowPt,
                    static_cast<double>(run.text.size()) * cell, kUnderlineThicknessPt);
    cairo_fill(cr);
  }
}

}  // namespace recordia
