// The one-sheet return-address labels: three bordered labels of 16 lines on a 66-line sheet
// (48 lines of labels and an 18-line feed), with the company lines centred above "TO:" and
// fields 1 to 5. The sheet state (RA sheet started flag, RA labels on sheet) is shared by both
// borders, so PZ and PC labels in any mix count on the same sheet.
#pragma once

#include "core/state.h"
#include "platform/printer_port.h"

namespace recordia {

enum class SheetBorder {
  Asterisks,     // PZ: for printers without the IBM character set
  BlockGraphic,  // PC: code page 437 blocks, for IBM-compatible printers
};

// Prints the working record of state as the next label of the sheet and advances the sheet
// state; the third label feeds the sheet to its end. A label whose lines the printer refused
// is not counted (the sheet is marked started). Flushes the port; raises BasicError when the
// printer fails.
//
// Reads: state.working_fields; state.company_line_1 to 3.
// Reads and changes: state.ra_sheet_started_flag, state.ra_labels_on_sheet (0 to 2).
void print_one_sheet_ra_label(PrinterPort& port, State& state, SheetBorder border);

// Feeds a partly used sheet to its end (50 lines after one label, 34 after two). The sheet
// state is cleared before the feed is sent, so a failing printer is reported once and the
// next call does not feed again. Raises BasicError when the printer fails.
// Reads and changes: state.ra_sheet_started_flag, state.ra_labels_on_sheet.
void complete_ra_sheet(PrinterPort& port, State& state);

}  // namespace recordia
