#include "print/standard_labels.h"

#include <iterator>
#include <string_view>

namespace recordia {

namespace {

// Printer control codes (decimal): 27 15 condensed 17 pitch, 15 the same for the Citizen
// GSX-130, 18 back to 10 pitch, 27 48 spacing of 1/8 inch, 27 65 12 27 50 spacing of 12/72
// inch selected (6 lines per inch again).
//
// One layout: the codes before field 1, the number of field lines, then the lines that
// follow the fields, each sent as its bytes and a new line.
struct LabelShape {
  std::string_view before_field_1;
  int field_lines;
  std::string_view closing[4];
  int closing_count;
};

constexpr std::string_view kBlank = " ";
constexpr std::string_view kBlankSixLpi =
    " \x1b"
    "A\x0c\x1b"
    "2";
constexpr std::string_view kBlankSixLpiPitchOff =
    " \x1b"
    "A\x0c\x1b"
    "2\x12";
constexpr std::string_view kPitchOffBlank = "\x12 ";
constexpr std::string_view kBlankPitchOff = " \x12";
constexpr std::string_view kPitchOffThreeFeeds = "\x12\n\n\n";  // four lines of advance

const LabelShape& shape_of(FixedLabel layout) {
  static const LabelShape kShapes[] = {
      /* PL */ {"", 5, {kBlank}, 1},
      /* P8 */
      {"\x1b"
       "0",
       6,
       {kBlank, kBlankSixLpi},
       2},
      /* PH */
      {"\x1b\x0f\x1b"
       "0",
       6,
       {kBlank, kBlankSixLpiPitchOff},
       2},
      /* PQ */ {"\x1b\x0f", 5, {kPitchOffBlank}, 1},
      /* PJ */ {"", 5, {kBlank, kBlank, kBlank, kBlank}, 4},
      /* PK */ {"", 6, {kBlank, kBlank, kBlank}, 3},
      /* PN */ {"\x0f", 5, {kBlank, kBlank, kBlank, kBlankPitchOff}, 4},
      /* P7 */ {"\x0f", 6, {kBlank, kBlank, kBlankPitchOff}, 3},
      /* PM */ {"\x1b\x0f", 5, {kPitchOffThreeFeeds}, 1},
      /* P6 */ {"\x1b\x0f", 6, {kBlank, kBlank, kBlankPitchOff}, 3},
  };
  static_assert(std::size(kShapes) == 10);
  return kShapes[static_cast<int>(layout)];
}

}  // namespace

void print_fixed_label(PrinterPort& port, const State& state, FixedLabel layout) {
  const LabelShape& shape = shape_of(layout);
  port.mark_label_start();
  port.print_text(shape.before_field_1);
  for (int k = 1; k <= shape.field_lines; ++k) {
    port.print_field(state.working_field(k));
    port.new_line();
  }
  for (int i = 0; i < shape.closing_count; ++i) {
    port.print_text(shape.closing[i]);
    port.new_line();
  }
  port.flush();
}

}  // namespace recordia
