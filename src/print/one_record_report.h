// The one-record report: one 66-line page with the file name, the record number and today's
// date, each field under its caption, the address block and the preset title.
#pragma once

#include <string_view>

#include "core/state.h"
#include "platform/printer_port.h"

namespace recordia {

// Prints the working record of state as a one-page report headed by the current file name,
// record_number (the number shown after "Record No:") and today (MM-DD-YYYY). 66 lines, or
// 67 when a file name of more than 20 characters pushes the heading onto a second line.
// Flushes the port; raises BasicError when the printer fails.
//
// Reads: state.working_fields; state.current_file_name; state.field_captions;
// state.preset_title.
void print_one_record_report(PrinterPort& port, const State& state, long record_number,
                             std::string_view today);

}  // namespace recordia
