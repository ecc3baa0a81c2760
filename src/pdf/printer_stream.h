// A printout's printer stream that can be read again from its start, as the PDF renderer
// reads it: once to measure its pages and labels, then again to draw them. Its bytes and its
// marks come in pieces from wherever they are kept (memory, a spool file, a captured stream
// file).
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

#include "pdf/escp_interpreter.h"

namespace recordia {

struct PrinterStream {
  // Feeds the whole stream from its start to the reader, its bytes in pieces and its marks
  // between them (it does not finish the reader); returns 0, or the error number of a failed
  // read (of the kind the caller of the renderer expects back).
  std::function<int(PrinterStreamReader& reader)> read;
  PrinterSettings settings{};
};

// A stream of bytes held in memory, with the marks at the offsets (ascending) of
// label_starts and plain_starts; the bytes and the offsets must outlive it.
PrinterStream stream_in_memory(std::string_view bytes,
                               std::span<const std::size_t> label_starts = {},
                               std::span<const std::size_t> plain_starts = {},
                               PrinterSettings settings = {});

// Reads the stream once from its start and tells the listener what it prints. Raises
// BasicError with the error number of a failed read.
void read_printer_stream(const PrinterStream& stream, PrintedPagesListener& listener);

}  // namespace recordia
