// A page printed over itself again and again keeps its drawing bounded: a run printed exactly
// over itself is drawn once, and past the page's bound the rest of that page is left out and
// said; the next page starts afresh.
#include "pdf/overprint_limit.h"

#include <gtest/gtest.h>

#include <string>

#include "pdf/job_pdf.h"
#include "pdf/paper.h"
#include "pdf/pdf_tools.h"
#include "pdf/printer_stream.h"

namespace recordia {
namespace {

TextRun run_at(int page, int x, std::string text) {
  TextRun run;
  run.page = page;
  run.x = x;
  run.text = std::move(text);
  return run;
}

TEST(OverprintLimit, ARunOverItselfIsDrawnOnceAndAPageStopsAtItsBound) {
  OverprintLimit limit;
  EXPECT_TRUE(limit.admit(1, run_at(1, 0, "Z")));
  EXPECT_FALSE(limit.admit(1, run_at(1, 0, "Z")));  // the same, over itself
  EXPECT_TRUE(limit.admit(1, run_at(1, 0, "Y")));   // another character over it
  TextRun bold = run_at(1, 0, "Z");
  bold.bold = true;
  EXPECT_TRUE(limit.admit(1, bold));  // the same character in another style
  // Distinct lines on one place until the page is full: what it admits stays in the bound.
  const std::string line(80, 'X');
  std::uint64_t admitted = 0;
  int refused = 0;
  for (int i = 0; i < 200000; ++i) {
    const TextRun run = run_at(1, 0, line + std::to_string(i));
    if (limit.admit(1, run))
      admitted += OverprintLimit::cost(run);
    else
      ++refused;
  }
  EXPECT_LE(admitted, kMostInkPerPage);
  EXPECT_GT(refused, 0);
  EXPECT_EQ(limit.pages_cut(), 1);
  EXPECT_EQ(limit.first_page_cut(), 1);
  EXPECT_FALSE(limit.admit(1, run_at(1, 8, "NEW")));  // the page stays cut
  EXPECT_TRUE(limit.admit(2, run_at(2, 0, "Z")));     // the next page starts afresh
}

TEST(OverprintLimit, APdfOfAStreamThatPrintsOverItselfSaysWhatItLeftOut) {
  struct Case {
    const char* name;
    std::string stream;
    int z_words;          // how often Z is drawn on page 1; -1: not looked at
    const char* warning;  // empty: none
  };
  std::string distinct_lines =
      "\x1b"
      "3" +
      std::string(1, '\0');  // line spacing 0
  // Lines of 75 characters, each its own: the page's bound holds some 15,000 of them.
  for (int i = 0; i < 20000; ++i)
    distinct_lines += std::string(70, 'L') + " " + std::to_string(10000 + i) + "\r\n";
  std::string backspaced;
  for (int i = 0; i < 20000; ++i) backspaced += "Z\b";
  const Case cases[] = {
      {"a character and a backspace", backspaced, 1, ""},
      {"lines at no line spacing", distinct_lines, -1,
       "page 1 printed over itself past what a page can hold: the rest of it is not drawn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScratchDir dir;
    std::string pdf;
    const PdfSink sink = [&pdf](std::string_view part) {
      pdf.append(part);
      return true;
    };
    EXPECT_EQ(render_stream_pdf(stream_in_memory(c.stream), PaperSetting{}, sink), c.warning);
    if (c.z_words < 0) continue;
    testing::write_file(dir.file("out.pdf"), pdf);
    int z = 0;
    for (const testing::PdfWord& word : testing::words_of(dir.file("out.pdf")))
      if (word.text == "Z" && word.page == 1) ++z;
    EXPECT_EQ(z, c.z_words);
  }
}

}  // namespace
}  // namespace recordia
