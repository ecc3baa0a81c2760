// The print layouts of the record screen's print command, one row each: the second key that
// names the layout, what the printout is, its line in the record screen's print-command legend,
// and what prints the working record with it. The key dispatch and the legend both read this
// table, so a new layout is one row here (and, for a fixed label, one shape in
// standard_labels.cpp).
#pragma once

#include <span>
#include <string_view>

#include "core/colours.h"
#include "core/state.h"
#include "platform/printer_port.h"
#include "printers/job_description.h"

namespace recordia {

struct PrintLayout {
  char key;           // the second key, upper case
  PrintoutKind kind;  // what the printout is, for its job and its line in the print log
  ScreenText legend;  // its line in the print-command legend
  // Prints the working record once and flushes the printer; today (MM-DD-YYYY) is the date
  // a report carries.
  void (*print)(PrinterPort& printer, State& state, std::string_view today);
};

// Every layout, in the order of their legend lines.
std::span<const PrintLayout> print_layouts();

// The layout of an upper-case second key, or nullptr when no layout has that key.
const PrintLayout* find_print_layout(char key);

}  // namespace recordia
