// The ten fixed mailing-label layouts of one record: 3.5 x 1 inch labels (6 lines at 6 lines
// per inch or 8 lines at 8 lines per inch) and 4 x 1.5 inch labels (9 lines), with 5 or 6
// field lines at 10 or 17 pitch. Fields are sent exactly as they are, trailing blanks included.
#pragma once

#include "core/state.h"
#include "platform/printer_port.h"

namespace recordia {

// The layouts by the second key of their record-screen command.
enum class FixedLabel {
  PL,  // 3.5 x 1, 5 lines at 10 pitch (the standard label)
  P8,  // 3.5 x 1, 6 lines at 10 pitch, 8 lines per inch
  PH,  // 3.5 x 1, 6 lines at 17 pitch (27 15), 8 lines per inch
  PQ,  // 3.5 x 1, 5 lines at 17 pitch (27 15)
  PJ,  // 4 x 1.5, 5 lines at 10 pitch
  PK,  // 4 x 1.5, 6 lines at 10 pitch
  PN,  // 4 x 1.5, 5 lines at 17 pitch (single byte 15)
  P7,  // 4 x 1.5, 6 lines at 17 pitch (single byte 15)
  PM,  // 4 x 1.5, 5 lines at 17 pitch (27 15)
  P6,  // 4 x 1.5, 6 lines at 17 pitch (27 15)
};

// Prints the working record of state once in the layout and flushes the port. Every layout
// ends with a new line and switches off the pitch and spacing it switched on. Raises
// BasicError when the printer fails.
// Reads: state.working_fields (the layout's lines of it).
void print_fixed_label(PrinterPort& port, const State& state, FixedLabel layout);

}  // namespace recordia
