// A page's drawing kept within a bound whatever the stream does on it: a printer prints over
// the same place as often as it is told (a character and a backspace, again and again; lines
// at no line spacing), and each time would cost the PDF's page memory until the page ends.
// A run printed again exactly over itself (the same text, place and style) is drawn once,
// which looks the same; and once a page holds kMostInkPerPage of drawing, the rest of its runs
// are left out, and that is told.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>

#include "pdf/printed_pages.h"

namespace recordia {

// What one page may draw, in the units of OverprintLimit::cost(): about 64 MB of the PDF
// surface's memory, far more than the densest page a printer prints without printing over
// itself (a page of condensed print at 1/216 inch line spacing is under a tenth of it).
constexpr std::uint64_t kMostInkPerPage = 64ull << 20;

class OverprintLimit {
 public:
  // True when the run is to be drawn; runs come page by page, in order (page is the key: a
  // new one starts the count afresh).
  bool admit(int page, const TextRun& run);
  // The pages some of whose runs were left out, and the first of them (0: none).
  int pages_cut() const { return pages_cut_; }
  int first_page_cut() const { return first_page_cut_; }
  // What drawing a run costs the page, in bytes of the PDF surface's memory (an estimate: a
  // run's own record and each of its glyphs).
  static std::uint64_t cost(const TextRun& run) { return 512 + 48 * run.text.size(); }

 private:
  int page_ = 0;
  std::uint64_t spent_ = 0;
  bool cut_ = false;
  std::unordered_set<std::uint64_t> drawn_;  // the runs drawn on the page, by their hash
  int pages_cut_ = 0;
  int first_page_cut_ = 0;
};

}  // namespace recordia
