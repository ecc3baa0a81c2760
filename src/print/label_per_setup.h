// The special label printer: a label whose field lines, pitch, print column and ribbon colour
// come from the special label setup, optionally headed by the company's return address in
// one of three layouts.
#pragma once

#include "core/found_record_action.h"
#include "core/state.h"
#include "platform/printer_port.h"

namespace recordia {

// The return-address header of a special label and the label stock it is made for.
enum class ReturnAddressKind {
  None,           // PS: no header
  Small,          // PA: 4 x 1-7/16 blank labels, 3 header lines (4 with "TO:")
  LargeBordered,  // PB: 4 x 2-15/16 bordered labels, 6 header lines
  LargeBlank,     // PX: 4 x 2-15/16 blank labels, 7 header lines
};

// The kind in force: the search actions for large bordered, small blank and large blank RA
// labels, in that order, then the RA label type (0 none, 2 large bordered, 3 large blank,
// 1 and any other value small). Outside a search the action is scan_edit.
ReturnAddressKind return_address_kind(FoundRecordAction action, int ra_label_type);

// Sets the line width to 255 and prints the working record of state once as a special label
// with the header of kind; flushes the port. A line colour (or, in colour mode, the
// return-address colour code) outside 0 to 255 stops the label before that line with
// BasicError{5}, after the lines before it have been sent. Raises BasicError when the
// printer fails.
//
// Reads: state.working_fields; state.lines_to_print; state.line_type, state.line_colour,
// state.line_tab (per label line); state.colour_printing_flag (colour mode unless empty or
// "N") and state.return_address_colour_code; state.company_line_1 to 3 (the header); what
// print_label_skip reads.
void print_special_label(PrinterPort& port, const State& state, ReturnAddressKind kind);

// The skip after a special label's field lines: blank, new line when lines to skip is 1; when
// it is more, special label length - lines to print line feeds (a whole number, at most
// 32,767) and a new line; nothing when it is 0 or less.
// Reads: state.lines_to_skip, state.special_label_length, state.lines_to_print.
void print_label_skip(PrinterPort& port, const State& state);

}  // namespace recordia
