// The special label of a sort-print run: the record's fields from column 1 with the numbers
// of lines of the special label setup, and no colour, pitch, emphasis or return-address
// header.
//
//   field 1, NL; field j, NL for j = 2 to 6 while n(lines to print) > j - 1;
//   then the skip: blank, NL when n(lines to skip) is 1; LF x (special label length -
//   n(lines to print)), NL when it is more than 1; nothing otherwise.
#pragma once

#include "core/app.h"

namespace recordia {

// Prints the working record once as above and flushes the printer.
// Reads: state.working_fields; state.lines_to_print; what print_label_skip reads.
void print_sort_special_label(PrinterPort& printer, const State& state);

}  // namespace recordia
