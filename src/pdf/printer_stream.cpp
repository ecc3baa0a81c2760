/*
 * Adapts bytes held in memory to the rereadable stream form and runs one complete reading of any
 * such stream.
 */
#include "pdf/printer_stream.h"

#include "platform/jumps.h"

namespace recordia {

PrinterStream stream_in_memory(std::string_view bytes, std::span<const std::size_t> label_starts,
                               std::span<const std::size_t> plain_starts,
                               PrinterSettings settings) {
  // Captures the views, not the bytes behind them, so each call feeds the same data again.
  return PrinterStream{[=](PrinterStreamReader& reader) {
                         feed_marked(reader, bytes, label_starts, plain_starts);
                         return 0;
                       },
                       settings};
}

void read_printer_stream(const PrinterStream& stream, PrintedPagesListener& listener) {
  PrinterStreamReader reader(listener, stream.settings);
  // Throwing here leaves the reader unfinished after a failed read.
  if (const int error = stream.read(reader)) throw BasicError{error};
  reader.finish();
}

}  // namespace recordia
