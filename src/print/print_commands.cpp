#include "print/print_commands.h"

namespace recordia {

void print_standard_label(App&) {}
void print_8lpi_label(App&) {}
void print_envelope_insert(App&) {}
void print_special_label(App&) {}
bool run_print_command(App&, char) { return false; }
void complete_ra_sheet(App&) {}
void complete_insert_page(App&) {}

}  // namespace recordia
