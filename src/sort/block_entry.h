// The block entry of the block listings: one record in seven printed lines.
//
//   line 1    tab 5, record number (number form), tab 14, field 1, NL
//   lines 2-6 tab 14, field k, NL (k = 2 to 6)
//   line 7    tab 14, 50 hyphens, NL
#pragma once

#include "core/app.h"

namespace recordia {

constexpr int kBlockEntryLines = 7;

// Prints the working record as a block entry headed by record_number and flushes the
// printer. The page counting belongs to the caller. Printer faults raise BasicError.
// Reads: state.working_fields.
void print_block_entry(PrinterPort& printer, const State& state, double record_number);

}  // namespace recordia
