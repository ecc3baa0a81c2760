/*
 * Prints one record as a full page, top to bottom in a single pass: heading, captioned fields,
 * address block and centred title. The two helpers keep rules and field values in the same column.
 * The fixed parts take 42 lines and each field four more, so six fields fill the 66 lines; a line
 * added in one place has to come off a feed elsewhere.
 */
#include "print/one_record_report.h"

#include <string>

#include "platform/conversions.h"

namespace recordia {

namespace {

constexpr int kHeadingColumn = 27;
constexpr int kDateColumn = 69;
constexpr int kCaptionColumn = 14;
constexpr int kFieldColumn = 15;
constexpr int kCentreColumn = 40;

void rule_line(PrinterPort& port) {
  port.print_tab(kFieldColumn);
  port.print_text(std::string(50, '-'));
  port.new_line();
}

void field_line(PrinterPort& port, const State& state, int k) {
  port.print_tab(kFieldColumn);
  port.print_field(state.working_field(k));
  port.new_line();
}

}  // namespace

void print_one_record_report(PrinterPort& port, const State& state, long record_number,
                             std::string_view today) {
  port.advance_lines(6);
  port.print_text("FILE: ");
  port.print_field(state.current_file_name);
  // "FILE: " and a name of 20 characters end in column 26, just short of this tab; one character
  // more passes it.
  port.print_tab(kHeadingColumn);
  port.print_text("RECORDIA-PRO RECORD NO:");
  port.print_number(static_cast<double>(record_number));
  port.print_tab(kDateColumn);
  port.print_text(today);
  port.new_line();
  port.print_tab(kHeadingColumn);
  port.print_text(std::string(28, '-'));
  port.new_line();
  port.advance_lines(5);
  rule_line(port);

  for (int k = 1; k <= kFieldCount; ++k) {
    port.print_tab(kCaptionColumn);
    // Captions are stored from index 0, while working_field counts from 1.
    port.print_field(state.field_captions[static_cast<std::size_t>(k - 1)]);
    port.print_text(":");
    port.new_line();
    port.print_text(" ");
    port.new_line();
    field_line(port, state, k);
    rule_line(port);
  }
  port.advance_lines(4);

  // The address block: fields 1 to 5, then field 6 between rules.
  rule_line(port);
  for (int k = 1; k <= 5; ++k) field_line(port, state, k);
  rule_line(port);
  field_line(port, state, 6);
  rule_line(port);
  port.advance_lines(4);

  const std::string& title = state.preset_title;
  // A title of 10 characters starts at 40 - 5 = 35; one of 11 gives 34.5, which rounds to the even
  // 34.
  const int title_column =
      static_cast<int>(whole_number(kCentreColumn - static_cast<double>(title.size()) / 2));
  port.print_tab(title_column);
  port.print_field(title);
  port.new_line();
  port.print_tab(title_column);
  port.print_text(std::string(title.size(), '-'));
  port.new_line();
  port.advance_lines(9);
  port.flush();
}

}  // namespace recordia
