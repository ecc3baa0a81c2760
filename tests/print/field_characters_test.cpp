// Characters a field holds at codes 1 to 31 and 127 (the PC glyphs ♀ ♫ ☼ ← § ¶ ...) reach the
// printer inside ESC ( ^, print data as characters: in every layout the bytes are those of the
// same record with plain letters in their places, but for those places; the PDF shows the
// glyphs, on one page.
#include <gtest/gtest.h>

#include <functional>

#include "pdf/job_pdf.h"
#include "pdf/pdf_tools.h"
#include "print/envelope_insert.h"
#include "print/label_per_setup.h"
#include "print/layout_fixture.h"
#include "print/one_record_report.h"
#include "print/one_sheet_ra_labels.h"
#include "print/standard_labels.h"

namespace recordia::testing {
namespace {

// The texts a record and its settings hold, with the character c in their marked places.
void fill(State& s, char c) {
  const std::string mark(1, c);
  s.working_field(1) = fit_field("MARGARET" + mark + "O'BRIEN", 50);
  s.working_field(2) = fit_field(mark + mark + " HARBOUR VIEW", 50);
  s.working_field(5) = fit_field("DENVER " + mark, 50);
  s.company_line_1 = "ACME" + mark + "TOOLS";
  s.company_line_2 = "1 MAIN ST, DENVER";
  s.company_line_3 = mark;
  for (auto& caption : s.field_captions) caption = " NAME" + mark;
  s.preset_title = "MAIL" + mark;
  s.current_file_name = "CLIENTS";
}

// The bytes of plain, with each 'X' that stands for a field's character replaced by what the
// printer is sent for code: ESC ( ^ and the character (a run of Xs in one command).
std::string with_characters(const std::string& plain, char code) {
  std::string out;
  for (std::size_t i = 0; i < plain.size();) {
    if (plain[i] != 'X') {
      out += plain[i++];
      continue;
    }
    std::size_t n = 0;
    while (i + n < plain.size() && plain[i + n] == 'X') ++n;
    out += "\x1b(^";
    out += static_cast<char>(n);
    out += '\0';
    out += std::string(n, code);
    i += n;
  }
  return out;
}

TEST(FieldCharacters, EveryLayoutSendsThemAsCharactersAndChangesNoOtherByte) {
  struct Layout {
    const char* name;
    std::function<void(LayoutFixture&)> print;
  };
  const Layout layouts[] = {
      {"PL", [](LayoutFixture& f) { print_fixed_label(f.port, f.state, FixedLabel::PL); }},
      {"PH", [](LayoutFixture& f) { print_fixed_label(f.port, f.state, FixedLabel::PH); }},
      {"PI", [](LayoutFixture& f) { print_insert(f.port, f.state); }},
      {"PR", [](LayoutFixture& f) { print_one_record_report(f.port, f.state, 7, "03-05-1993"); }},
      {"PZ",
       [](LayoutFixture& f) { print_one_sheet_ra_label(f.port, f.state, SheetBorder::Asterisks); }},
      {"PC",
       [](LayoutFixture& f) {
         print_one_sheet_ra_label(f.port, f.state, SheetBorder::BlockGraphic);
       }},
      {"PB in colour",
       [](LayoutFixture& f) {
         f.state.colour_printing_flag = "Y";
         for (auto& type : f.state.line_type) type = "M";
         print_special_label(f.port, f.state, ReturnAddressKind::LargeBordered);
       }},
  };
  // ♀ (form feed), ← (ESC), ♫ (SO, double width), ⌂ (DEL).
  for (const char code : {'\x0c', '\x1b', '\x0e', '\x7f'}) {
    for (const Layout& layout : layouts) {
      LayoutFixture plain;
      fill(plain.state, 'X');
      layout.print(plain);
      plain.port.flush();
      LayoutFixture marked;
      fill(marked.state, code);
      layout.print(marked);
      marked.port.flush();
      EXPECT_EQ(marked.take(), with_characters(plain.take(), code))
          << layout.name << " with code " << static_cast<int>(code);
    }
  }
}

TEST(FieldCharacters, TheyPrintAsTheirGlyphsOnOnePage) {
  ScratchDir dir;
  LayoutFixture f;
  // ♀ ♫ ☼ ← § ¶ ⌂: a form feed, SO, SI, ESC, DC4, DC2 and DEL to a printer taking them raw.
  f.state.working_field(1) = fit_field(
      "\x0c\x0e\x0f\x1b"
      "A\x15\x14\x7f"
      "END",
      50);
  f.state.working_field(2) = fit_field(
      "\x12"
      "SECOND LINE",
      50);
  print_fixed_label(f.port, f.state, FixedLabel::PL);
  f.port.flush();
  write_file(dir.file("g.pdf"), render_stream_pdf(f.take(), PaperSetting{}));
  const std::string text = output_of("pdftotext -layout " + dir.file("g.pdf") + " -");
  EXPECT_NE(text.find("\u2640\u266B\u263C\u2190A\u00A7\u00B6\u2302END"), std::string::npos) << text;
  EXPECT_NE(text.find("\u2195SECOND LINE"), std::string::npos) << text;
  EXPECT_NE(output_of("pdfinfo " + dir.file("g.pdf")).find("Pages:           1"),
            std::string::npos);
  // The ESC swallowed nothing and nothing went double width: the line ends where 11
  // characters of pica end, a quarter inch in on Letter at the page's scale.
  const std::vector<PdfWord> words = words_of(dir.file("g.pdf"));
  ASSERT_FALSE(words.empty());
  const double scale = (792.0 - 36) / 792;
  EXPECT_NEAR(words[0].x_max - words[0].x_min, 11 * 7.2 * scale, 1) << words[0].text;
}

}  // namespace
}  // namespace recordia::testing
