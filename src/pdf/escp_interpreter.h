// The printer stream read as a 9-pin Epson-compatible printer prints it on continuous forms
// (8.5 x 11 inch, 66 lines at 6 lines per inch when idle): every code the program's layouts
// send and the ESC/P codes common in captured streams, ESC ( ^ (print data as characters) drawing
// its bytes as the glyphs of code page 437. Codes it does not draw are skipped by
// their parameter length; nothing in the stream ends the reading early.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "pdf/printed_pages.h"

namespace recordia {

// What the user has set on the printer itself: the modes it prints in from the start and
// again after ESC @ (reset).
struct PrinterSettings {
  bool condensed = false;  // condensed printing (17 characters per inch) instead of pica
};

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
