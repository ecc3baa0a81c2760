// The printer error number a sink's write raises, for tests of printer destinations.
#pragma once

#include <string_view>

#include "platform/jumps.h"
#include "platform/printer_port.h"

namespace recordia::testing {

// Writes the bytes to the sink; the BasicError number it raised, or 0 when it took them.
inline int error_of(PrinterSink& sink, std::string_view bytes) {
  try {
    sink.write(bytes);
  } catch (const BasicError& e) {
    return e.number;
  }
  return 0;
}

}  // namespace recordia::testing
