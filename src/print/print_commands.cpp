#include "print/print_commands.h"

#include "platform/conversions.h"
#include "platform/jumps.h"
#include "print/envelope_insert.h"
#include "print/label_per_setup.h"
#include "print/one_sheet_ra_labels.h"
#include "print/print_layouts.h"
#include "print/standard_labels.h"
#include "printers/job_description.h"

namespace recordia {

void print_standard_label(PrinterPort& printer, State& state) {
  print_fixed_label(printer, state, FixedLabel::PL);
}

void print_8lpi_label(PrinterPort& printer, State& state) {
  print_fixed_label(printer, state, FixedLabel::P8);
}

void print_envelope_insert(PrinterPort& printer, State& state) { print_insert(printer, state); }

void print_special_label(PrinterPort& printer, State& state) {
  print_special_label(printer, state,
                      return_address_kind(FoundRecordAction::scan_edit, state.ra_label_type));
}

bool print_with_layout_key(PrinterPort& printer, State& state, std::string_view today,
                           char second_key) {
  const PrintLayout* layout = find_print_layout(upper_char(second_key));
  if (!layout) return false;
  Printout printout(printer, {state.current_file_name, layout->kind});
  layout->print(printer, state, today);
  printout.finish();
  return true;
}

void complete_sheet_and_page(PrinterPort& printer, State& s) {
  Printout printout(printer, {s.current_file_name, PrintoutKind::SheetCompletion});
  try {
    complete_ra_sheet(printer, s);
  } catch (const BasicError&) {
    // A dead printer is reported once: the insert page is given up with the sheet.
    s.inserts_on_page = 0;
    throw;
  }
  complete_insert_page(printer, s);
  printout.finish();
}

bool prints_found_records(FoundRecordAction action) {
  return action != FoundRecordAction::scan_edit && action != FoundRecordAction::total;
}

}  // namespace recordia
