#include "pdf/printer_font.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/cp437.h"

namespace recordia {

namespace {

constexpr const char* kFamily = "DejaVu Sans Mono";
constexpr double kMeasureSize = 1000;

bool cairo_failed = false;

// The faces live as long as the program; at its end they are given back, with the caches of
// cairo and fontconfig, so that a leak checker sees nothing left (unless cairo failed: it
// asserts that its caches are empty, which after a failure they may not be).
struct FontHolder {
  PrinterFont font;
  ~FontHolder() {
    if (cairo_failed) return;
    for (cairo_font_face_t* face : font.faces)
      if (face) cairo_font_face_destroy(face);
    cairo_debug_reset_static_data();
    FcFini();
  }
};

// The face of one style through fontconfig; throws when the family found is another.
cairo_font_face_t* find_face(bool bold, bool oblique) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, oblique ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  FcChar8* family = nullptr;
  if (!match || FcPatternGetString(match, FC_FAMILY, 0, &family) != FcResultMatch ||
      std::strcmp(reinterpret_cast<const char*>(family), kFamily) != 0) {
    if (match) FcPatternDestroy(match);
    throw std::runtime_error(std::string("font ") + kFamily +
                             " not found (install the package fonts-dejavu-core)");
  }
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);  // the face keeps its own reference
  return face;
}

PrinterFont load_font() {
  PrinterFont font;
  for (int style = 0; style < 4; ++style) {
    cairo_font_face_t* face = find_face((style & 1) != 0, (style & 2) != 0);
    font.faces[static_cast<std::size_t>(style)] = face;
    // Measured at a large size without hinting, so that no advance is rounded to a pixel.
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, kMeasureSize, kMeasureSize);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &size, &identity, options);
    cairo_font_options_destroy(options);
    if (cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error(std::string("font ") + kFamily + " cannot be used");
    for (int byte = 0; byte < 256; ++byte) {
      std::string utf8;
      append_utf8(utf8, cp437_to_unicode(static_cast<std::uint8_t>(byte)));
      cairo_glyph_t* glyphs = nullptr;
      int count = 0;
      cairo_scaled_font_text_to_glyphs(scaled, 0, 0, utf8.data(), static_cast<int>(utf8.size()),
                                       &glyphs, &count, nullptr, nullptr, nullptr);
      font.glyphs[static_cast<std::size_t>(style)][static_cast<std::size_t>(byte)] =
          count > 0 ? glyphs[0].index : 0;
      cairo_glyph_free(glyphs);
    }
    if (style == 0) {
      cairo_text_extents_t extents;
      cairo_scaled_font_text_extents(scaled, "M", &extents);
      if (extents.x_advance > 0) font.advance_em = extents.x_advance / kMeasureSize;
      cairo_font_extents_t font_extents;
      cairo_scaled_font_extents(scaled, &font_extents);
      font.ascent_em = font_extents.ascent / kMeasureSize;
      font.descent_em = font_extents.descent / kMeasureSize;
    }
    cairo_scaled_font_destroy(scaled);
  }
  return font;
}

}  // namespace

void note_cairo_failure() { cairo_failed = true; }

const PrinterFont& printer_font() {
  static const FontHolder holder{load_font()};
  return holder.font;
}

}  // namespace recordia
