// Fuzz target of the printer-stream interpreter: any bytes, with label marks at offsets the
// input chooses, must give runs of printable bytes only (control codes only as the glyphs of
// ESC ( ^, print data as characters), on pages that exist, inside the line and the form, and
// labels numbered in order; and the stream read in pieces (of a size the input chooses) must
// print exactly what it prints read whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "pdf/escp_interpreter.h"

namespace {

// What a reader tells, kept as interpret_printer_stream keeps it.
struct Kept : recordia::PrintedPagesListener {
  void label_begins(int, const recordia::LabelOrigin& origin) override {
    pages.labels.push_back(origin);
  }
  void run_printed(const recordia::TextRun& run) override { pages.runs.push_back(run); }
  void page_ends(int, int height) override { pages.page_heights.push_back(height); }
  recordia::PrintedPages pages;
};

}  // namespace

// The first byte says how many label marks follow as bytes of offsets (each times 16 into the
// stream); the rest is the stream.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t marks = std::min<std::size_t>(data[0] % 8, size - 1);
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < marks; ++i) starts.push_back(data[1 + i] * std::size_t{16});
  std::sort(starts.begin(), starts.end());
  const std::string_view stream(reinterpret_cast<const char*>(data + 1 + marks), size - 1 - marks);
  const recordia::PrintedPages pages = recordia::interpret_printer_stream(stream, starts);
  const bool as_characters = stream.find("\x1b(^") != std::string_view::npos;
  if (pages.labels.size() != starts.size()) std::abort();
  for (const recordia::TextRun& run : pages.runs) {
    if (run.text.empty()) std::abort();
    for (char c : run.text)
      if (!as_characters && (static_cast<unsigned char>(c) < 32 || c == 127)) std::abort();
    if (run.page < 1 || run.page > static_cast<int>(pages.page_heights.size())) std::abort();
    if (run.x < 0 || run.x + run.width() > recordia::kLineLength + 72 * 2) std::abort();
    if (run.y < 0 || run.y >= pages.page_heights[static_cast<std::size_t>(run.page - 1)])
      std::abort();
    if (run.label < 0 || run.label > static_cast<int>(starts.size())) std::abort();
  }
  // In pieces, each mark given to the reader between the pieces it falls between (one inside
  // a sequence begins after it, as it does read whole).
  const std::size_t piece = 1 + data[0] / 8;
  Kept kept;
  recordia::PrinterStreamReader reader(kept);
  std::size_t mark = 0;
  for (std::size_t at = 0; at < stream.size();) {
    for (; mark < starts.size() && starts[mark] <= at; ++mark) reader.mark_label();
    std::size_t end = std::min(stream.size(), at + piece);
    if (mark < starts.size()) end = std::min(end, starts[mark]);
    reader.feed(stream.substr(at, end - at));
    at = end;
  }
  for (; mark < starts.size(); ++mark) reader.mark_label();
  reader.finish();
  if (kept.pages.runs.empty()) kept.pages.page_heights.clear();
  if (kept.pages.runs != pages.runs || kept.pages.page_heights != pages.page_heights ||
      kept.pages.labels != pages.labels)
    std::abort();
  return 0;
}
