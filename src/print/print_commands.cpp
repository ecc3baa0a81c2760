/*
 * Connects the print commands to the routines that lay out each printout, passing them the
 * program's printer and state. The single-label functions open no Printout of their own, whereas
 * print_with_layout_key and complete_sheet_and_page wrap their work in one and call finish() once
 * everything has printed. A BasicError raised on the way leaves before finish().
 */
#include "print/print_commands.h"

#include "print/envelope_insert.h"
#include "print/one_record_report.h"
#include "print/one_sheet_ra_labels.h"
#include "print/special_label.h"
#include "print/standard_labels.h"
#include "platform/conversions.h"
#include "platform/jumps.h"

namespace recordia {

void print_standard_label(App& app) { print_fixed_label(app.printer, app.state, FixedLabel::PL); }

void print_8lpi_label(App& app) { print_fixed_label(app.printer, app.state, FixedLabel::P8); }

void print_envelope_insert(App& app) { print_insert(app.printer, app.state); }

void print_special_label(App& app) {
  print_special_label(app.printer, app.state, return_address_kind(app.state));
}

namespace {

// The type travels through the state, where print_special_label looks for the return address kind,
// and it stays set after the label is printed.
void special_label_of_type(App& app, int ra_label_type) {
  app.state.ra_label_type = ra_label_type;
  print_special_label(app);
}

}  // namespace

bool print_with_layout_key(App& app, char second_key) {
  PrinterPort& port = app.printer;
  State& s = app.state;
  const char key = upper_char(second_key);
  // The kind is settled before the job opens because the Printout is described with it. A print
  // log sink counts plain marks as labels only for envelope inserts, so a wrong kind would give a
  // wrong count.
  const PrintoutKind kind = key == 'R'   ? PrintoutKind::Report
                            : key == 'I' ? PrintoutKind::EnvelopeInserts
                                         : PrintoutKind::Labels;
  Printout printout(port, {s.current_file_name, kind});
  switch (key) {
    case 'A': special_label_of_type(app, 1); break;
    case 'B': special_label_of_type(app, 2); break;
    case 'S': special_label_of_type(app, 0); break;
    case 'X': special_label_of_type(app, 3); break;
    case 'R':
      print_one_record_report(port, s, s.shown_record_number(), app.console.terminal().today());
      break;
    case 'I': print_insert(port, s); break;
    case 'L': print_fixed_label(port, s, FixedLabel::PL); break;
    case '8': print_fixed_label(port, s, FixedLabel::P8); break;
    case 'H': print_fixed_label(port, s, FixedLabel::PH); break;
    case 'Z': print_one_sheet_ra_label(port, s, SheetBorder::Asterisks); break;
    case 'C': print_one_sheet_ra_label(port, s, SheetBorder::BlockGraphic); break;
    case 'J': print_fixed_label(port, s, FixedLabel::PJ); break;
    case 'K': print_fixed_label(port, s, FixedLabel::PK); break;
    case 'N': print_fixed_label(port, s, FixedLabel::PN); break;
    case '7': print_fixed_label(port, s, FixedLabel::P7); break;
    case 'M': print_fixed_label(port, s, FixedLabel::PM); break;
    case '6': print_fixed_label(port, s, FixedLabel::P6); break;
    case 'Q': print_fixed_label(port, s, FixedLabel::PQ); break;
    // An unknown key prints nothing and skips finish(); the false result tells the caller that the
    // key was not a layout.
    default: return false;
  }
  printout.finish();
  return true;
}

void complete_sheet_and_page(App& app) {
  State& s = app.state;
  Printout printout(app.printer, {s.current_file_name, PrintoutKind::SheetCompletion});
  try {
    complete_ra_sheet(app.printer, s);
  } catch (const BasicError&) {
    // A dead printer is reported once: the insert page is given up with the sheet.
    s.inserts_on_page = 0;
    throw;
  }
  // Reached only when the label sheet went through or needed no feed, so both completions share
  // one job.
  complete_insert_page(app.printer, s);
  printout.finish();
}

// Names the two actions that do not print, so an action added to the enum counts as printing until
// it is listed here.
bool prints_found_records(const State& s) {
  return s.found_record_action != FoundRecordAction::scan_edit &&
         s.found_record_action != FoundRecordAction::total;
}

}  // namespace recordia
