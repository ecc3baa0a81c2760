// The PDF of printer streams: the words of a label and a report read back with pdftotext, the
// page size with pdfinfo, the ink of a coloured special label in a page rendered to PNG, and
// the --pdf mode.
#include <cairo.h>
#include <gtest/gtest.h>

#include "app/modes/pdf_modes.h"
#include "pdf/job_pdf.h"
#include "pdf/pdf_tools.h"
#include "pdf/printer_font.h"
#include "print/label_per_setup.h"
#include "print/layout_fixture.h"
#include "print/one_record_report.h"
#include "print/standard_labels.h"

namespace recordia::testing {
namespace {

const PaperSetting kLetter{letter_paper(), kDefaultMargin};
const PaperSetting kLegal{legal_paper(), kDefaultMargin};

// The text of a PDF laid out as on the page.
std::string layout_text(const ScratchDir& dir, const std::string& pdf) {
  write_file(dir.file("t.pdf"), pdf);
  return output_of("pdftotext -layout " + dir.file("t.pdf") + " -");
}

TEST(PdfRender, ALabelAndAReportReadBackAsTheirWordsInTheirPlaces) {
  ScratchDir dir;
  LayoutFixture f;
  f.state.working_field(1) = fit_field("MARGARET O'BRIEN", 50);
  f.state.working_field(2) = fit_field("17 HARBOUR VIEW \xCD\xCD CAF\x90", 50);
  print_fixed_label(f.port, f.state, FixedLabel::PL);
  const std::string label = layout_text(dir, render_stream_pdf(f.take(), kLegal));
  EXPECT_EQ(label.substr(0, label.find('\n')), "MARGARET O'BRIEN");
  EXPECT_NE(label.find("17 HARBOUR VIEW \u2550\u2550 CAF\u00C9"), std::string::npos) << label;

  f.state.current_file_name = "CLIENTS";
  f.state.preset_title = "MAIL-1";
  for (auto& caption : f.state.field_captions) caption = " NAME";
  print_one_record_report(f.port, f.state, 12, "03-05-1993");
  const std::string report = layout_text(dir, render_stream_pdf(f.take(), kLegal));
  EXPECT_NE(report.find("FILE: CLIENTS"), std::string::npos) << report;
  EXPECT_NE(report.find("RECORDIA-PRO RECORD NO: 12"), std::string::npos) << report;
  EXPECT_NE(report.find("MAIL-1"), std::string::npos);
  // On Legal paper the 66-line page fits at full size: the heading keeps its print columns
  // (1, 27, 69 at a tenth of an inch from the margin a quarter inch in) on line 7 (1/6 inch a
  // line, from the margin a quarter inch down).
  struct Placed {
    const char* word;
    int column, line;
  };
  const Placed placed[] = {
      {"FILE:", 1, 7}, {"RECORDIA-PRO", 27, 7}, {"03-05-1993", 69, 7}, {"MAIL-1", 37, 56}};
  const std::vector<PdfWord> words = words_of(dir.file("t.pdf"));
  for (const Placed& p : placed) {
    const auto w = std::find_if(words.begin(), words.end(),
                                [&](const PdfWord& x) { return x.text == p.word; });
    ASSERT_NE(w, words.end()) << p.word;
    EXPECT_NEAR(w->x_min, 18 + 7.2 * (p.column - 1), 0.5) << p.word;
    EXPECT_NEAR(w->y_min, 18 + 12.0 * (p.line - 1), 4) << p.word;
  }
}

TEST(PdfRender, PagesAreLetterFormsAndTheFontIsEmbeddedAsASubset) {
  ScratchDir dir;
  // Two pages: a line, a form feed, a line.
  write_file(dir.file("p.pdf"), render_stream_pdf("PAGE ONE\r\n\x0cPAGE TWO\r\n", kLetter));
  const std::string info = output_of("pdfinfo " + dir.file("p.pdf"));
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos) << info;
  const std::string fonts = output_of("pdffonts " + dir.file("p.pdf"));
  EXPECT_NE(fonts.find("+DejaVuSansMono"), std::string::npos) << fonts;  // a subset
  EXPECT_EQ(fonts.find("+DejaVuSansMono "), fonts.rfind("+DejaVuSansMono ")) << fonts;
}

// Pages with nothing on them: a run of them, however long, is one blank page, where it is.
TEST(PdfRender, ARunOfBlankPagesIsOneBlankPage) {
  struct Case {
    std::string stream;
    std::vector<std::string> pages;  // the text of each page, "" for a blank one
  };
  const std::string many(100000, '\x0c');
  const Case cases[] = {
      {"A\r\n\x0c"
       "B\r\n",
       {"A", "B"}},
      {"A\r\n\x0c\x0c"
       "B\r\n",
       {"A", "", "B"}},
      {"A\r\n" + many + "B\r\n", {"A", "", "B"}},
      {"A\r\n" + std::string(66 * 3, '\n') + "B\r\n", {"A", "", "B"}},  // by line feeds
      {"\x0c\x0c\x0c"
       "A\r\n",
       {"", "A"}},
      {"A\r\n\x0c\x0c\x0c", {"A", ""}},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    write_file(dir.file("b.pdf"), render_stream_pdf(c.stream, kLetter));
    std::vector<std::string> pages;
    for (std::size_t p = 1;; ++p) {
      const std::string text = output_of("pdftotext -f " + std::to_string(p) + " -l " +
                                         std::to_string(p) + " " + dir.file("b.pdf") + " - 2>&1");
      if (text.find("Wrong page range") != std::string::npos || p > 10) break;
      pages.push_back(text.substr(0, text.find_first_of("\n\f")));
    }
    EXPECT_EQ(pages, c.pages) << c.stream.size();
  }
}

TEST(PdfRender, TheFontHasAGlyphForEveryCharacterOfTheCharacterSet) {
  const PrinterFont& font = printer_font();
  for (const auto& style : font.glyphs) {
    for (int byte = 33; byte < 255; ++byte) {
      if (byte == 127) continue;
      EXPECT_NE(style[static_cast<std::size_t>(byte)], 0u) << byte;
    }
  }
  EXPECT_NEAR(font.advance_em, 0.602, 0.001);  // a monospaced cell of 0.6 em
}

// The share of the rendered pixels near a colour, and the darkest pixel's colour.
struct InkCount {
  int near = 0;
  int inked = 0;
};

InkCount count_ink(const std::string& png, double red, double green, double blue) {
  InkCount count;
  cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
  EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
      const double r = ((pixel >> 16) & 0xFF) / 255.0, g = ((pixel >> 8) & 0xFF) / 255.0,
                   b = (pixel & 0xFF) / 255.0;
      if (r > 0.9 && g > 0.9 && b > 0.9) continue;  // paper
      ++count.inked;
      if (std::abs(r - red) < 0.2 && std::abs(g - green) < 0.2 && std::abs(b - blue) < 0.2)
        ++count.near;
    }
  }
  cairo_surface_destroy(image);
  return count;
}

TEST(PdfRender, AColouredSpecialLabelPrintsInItsRibbonColour) {
  ScratchDir dir;
  LayoutFixture f;
  f.state.lines_to_print = "2";
  f.state.lines_to_skip = "1";
  f.state.special_label_length = 2;
  for (auto& type : f.state.line_type) type = "M";
  for (auto& tab : f.state.line_tab) tab = "1";
  f.state.colour_printing_flag = "Y";
  f.state.line_colour[0] = 5;  // the first line red
  f.state.line_colour[1] = 6;  // the second green
  print_special_label(f.port, f.state, ReturnAddressKind::None);
  write_file(dir.file("c.pdf"), render_stream_pdf(f.take(), kLegal));
  output_of("pdftoppm -r 100 -png -f 1 -l 1 -x 0 -y 0 -W 850 -H 60 " + dir.file("c.pdf") + " " +
            dir.file("c"));
  // Line 1 is the top sixth of an inch, line 2 the next.
  const InkCount red = count_ink(dir.file("c-1.png"), 0.85, 0.1, 0.1);
  const InkCount green = count_ink(dir.file("c-1.png"), 0.0, 0.55, 0.2);
  EXPECT_GT(red.near, 50);
  EXPECT_GT(green.near, 50);
  const InkCount black = count_ink(dir.file("c-1.png"), 0.0, 0.0, 0.0);
  EXPECT_LT(black.near, red.inked / 50);  // no black ink
}

TEST(PdfRender, ThePdfModeRendersAStreamAndReportsWhatItCannotReadOrWrite) {
  ScratchDir dir;
  write_file(dir.file("LPT1.PRN"), "CAPTURED LABEL\r\n");
  EXPECT_EQ(pdf_mode(dir.file("LPT1.PRN"), dir.file("out.pdf")), 0);
  EXPECT_NE(output_of("pdftotext " + dir.file("out.pdf") + " -").find("CAPTURED LABEL"),
            std::string::npos);
  EXPECT_EQ(pdf_mode(dir.file("missing.prn"), dir.file("x.pdf")), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.file("x.pdf")));
  // A folder opens but cannot be read: no blank PDF in place of the stream.
  EXPECT_EQ(pdf_mode(dir.path, dir.file("x.pdf")), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.file("x.pdf")));
  EXPECT_EQ(pdf_mode(dir.file("LPT1.PRN"), dir.file("no/such/folder/x.pdf")), 1);
  // An empty stream still makes a PDF, of one blank page.
  write_file(dir.file("empty.prn"), "");
  EXPECT_EQ(pdf_mode(dir.file("empty.prn"), dir.file("empty.pdf")), 0);
  EXPECT_NE(output_of("pdfinfo " + dir.file("empty.pdf")).find("Pages:           1"),
            std::string::npos);
}

}  // namespace
}  // namespace recordia::testing
