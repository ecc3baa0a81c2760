// The print operations on the working record: the fixed label and insert layouts, the
// one-record report, the special label printer and the one-sheet return-address labels. Each
// prints the working record once and flushes the printer; printer faults raise BasicError.
//
// Reads: state.working_fields (the record printed); the special label setup and company
// lines in the state for the special and return-address labels; state.action flags and
// state.ra_label_type for the header a special label gets.
// CHANGES: the printer stream; the sheet and insert-page counters of the state.
#pragma once

#include <string_view>

#include "core/found_record_action.h"
#include "core/state.h"
#include "platform/printer_port.h"

namespace recordia {

void print_standard_label(PrinterPort& printer,
                          State& state);  // PL, and the 3.5-inch 6-LPI search action
void print_8lpi_label(PrinterPort& printer,
                      State& state);  // P8, and the 3.5-inch 8-LPI search action
void print_envelope_insert(PrinterPort& printer,
                           State& state);  // PI, and the #10 insert search action
// The special label with the header of the return-address kind that the RA label type selects
// (PS, PA, PB, PX, a sort-print run of them, and the special-label search action).
void print_special_label(PrinterPort& printer, State& state);

// Prints the working record with the layout that the second key of the record screen's print
// command (print_command, record/record_commands.h) names, upper-cased (the keys of
// print/print_layouts.h: A B S X R I L 8 H Z C J K N 7 M 6 Q); as one printout. PA, PB, PS and PX
// set the RA label type first; PR prints the number shown after "Record No:". Returns false,
// printing nothing, for any other key. Raises BasicError when the printer or the printout's job
// fails.
//
// Reads: what the layout reads (see the layout's own header); for R also
// state.add_mode_flag, state.record_added_flag, state.next_record_number and
// state.displayed_record_number (the number shown).
// CHANGES: state.ra_label_type (A 1, B 2, S 0, X 3); state.ra_sheet_started_flag and
// state.ra_labels_on_sheet (Z, C); state.inserts_on_page (I).
bool print_with_layout_key(PrinterPort& printer, State& state, std::string_view today,
                           char second_key);

// Main-menu entry, as one printout: feed a partly printed return-address sheet, then a
// half-used insert page. The counters are cleared before the feed is sent, so a dead printer
// is reported once (a failed sheet feed gives up the insert page too). Raises BasicError.
//
// Reads and changes: state.ra_sheet_started_flag and state.ra_labels_on_sheet (cleared when a
// sheet feed is due), state.inserts_on_page (0).
void complete_sheet_and_page(PrinterPort& printer, State& state);

// True when the search action prints each found record (labels, inserts, special or
// return-address labels): the whole search is then one printout.
bool prints_found_records(FoundRecordAction action);

}  // namespace recordia
