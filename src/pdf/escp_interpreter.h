// The printer stream read as a 9-pin Epson-compatible printer prints it on continuous forms
// (8.5 x 11 inch, 66 lines at 6 lines per inch when idle): every code the program's layouts
// send and the ESC/P codes common in captured streams, ESC ( ^ (print data as characters) drawing
// its bytes as the glyphs of code page 437. Codes it does not draw are skipped by
// their parameter length; nothing in the stream ends the reading early.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "pdf/printed_pages.h"

namespace recordia {

// What the user has set on the printer itself: the modes it prints in from the start and
// again after ESC @ (reset).
struct PrinterSettings {
  bool condensed = false;  // condensed printing (17 characters per inch) instead of pica
};

// Takes what a stream prints as it is read, in the order printed: a label begins (numbered
// from 1), a run is printed (on the page that has not ended yet), a page ends (numbered from
// 1, with its height in 1/360 inch). Every page the paper reached ends, the last one
// included when something moved on it, also in a stream that prints nothing.
class PrintedPagesListener {
 public:
  virtual ~PrintedPagesListener() = default;
  virtual void label_begins(int label, const LabelOrigin& origin) = 0;
  virtual void run_printed(const TextRun& run) = 0;
  virtual void page_ends(int page, int height) = 0;
};

// Reads one job's stream in pieces as it arrives and tells the listener what it prints, so
// that a stream of any length is read in memory bounded by its longest escape sequence.
// Marks come between the pieces, where the job's sink got them.
class PrinterStreamReader {
 public:
  explicit PrinterStreamReader(PrintedPagesListener& out, PrinterSettings settings = {});
  ~PrinterStreamReader();
  PrinterStreamReader(const PrinterStreamReader&) = delete;
  PrinterStreamReader& operator=(const PrinterStreamReader&) = delete;

  // The next bytes of the stream.
  void feed(std::string_view bytes);
  // The next byte fed begins a label (numbered 1, 2, ... in the order marked); text that is
  // no label (outside labels, label 0).
  void mark_label();
  void mark_plain();
  // The end of the stream: a sequence cut off there is read as far as it goes.
  void finish();

 private:
  class Interpreter;
  std::unique_ptr<Interpreter> interpreter_;
  std::string pending_;     // bytes of a sequence that may go on in the next piece
  std::uint64_t base_ = 0;  // the stream offset of pending_[0]
};

// Feeds bytes to the reader with the marks at the offsets (ascending) of label_starts and
// plain_starts, each before the byte at its offset; marks at or past the end come last.
void feed_marked(PrinterStreamReader& reader, std::string_view bytes,
                 std::span<const std::size_t> label_starts,
                 std::span<const std::size_t> plain_starts);

// Interprets the bytes of one job, printed with the printer's own settings. label_starts holds
// the offsets (ascending) at which labels begin; each starts a new line of text runs numbered
// label 1, 2, ... from there on; plain_starts the offsets (ascending) at which text that is no
// label begins (an envelope insert), whose runs are outside labels (label 0). A stream
// that prints nothing gives no runs and no pages; otherwise every page the paper reached,
// the last one included when something moved on it.
PrintedPages interpret_printer_stream(std::string_view bytes,
                                      std::span<const std::size_t> label_starts = {},
                                      PrinterSettings settings = {},
                                      std::span<const std::size_t> plain_starts = {});

}  // namespace recordia
