#include "pdf/printer_stream.h"

#include "platform/jumps.h"

namespace recordia {

PrinterStream stream_in_memory(std::string_view bytes, std::span<const std::size_t> label_starts,
                               std::span<const std::size_t> plain_starts,
                               PrinterSettings settings) {
  constexpr std::size_t kPiece = 64 * 1024;
  return PrinterStream{[bytes](const PieceTaker& take) {
                         for (std::size_t at = 0; at < bytes.size(); at += kPiece)
                           if (!take(bytes.substr(at, kPiece))) break;
                         return 0;
                       },
                       label_starts, plain_starts, settings};
}

void read_printer_stream(const PrinterStream& stream, PrintedPagesListener& listener) {
  PrinterStreamReader reader(listener, stream.settings, stream.label_starts, stream.plain_starts);
  if (const int error = stream.read_pieces([&reader](std::string_view piece) {
        reader.feed(piece);
        return true;
      }))
    throw BasicError{error};
  reader.finish();
}

}  // namespace recordia
