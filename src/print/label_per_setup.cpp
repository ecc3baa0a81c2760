#include "print/label_per_setup.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/conversions.h"
#include "platform/jumps.h"

namespace recordia {

namespace {

// Printer control codes (decimal) of the special labels.
constexpr std::string_view kExpandedOn = "\x1b\x0e";   // 27 14
constexpr std::string_view kExpandedOff = "\x14";      // 20
constexpr std::string_view kCondensedOn = "\x1b\x0f";  // 27 15
constexpr std::string_view kCondensedOff = "\x12";     // 18
constexpr std::string_view kEmphasizedOn =
    "\x1b"
    "E";  // 27 69
constexpr std::string_view kEmphasizedOff =
    "\x1b"
    "F";  // 27 70
constexpr int kWideLineWidth = 255;
constexpr int kBorderLength = 33;
constexpr int kIllegalFunctionCall = 5;
// The longest skip sent, so that a damaged setup value cannot overflow the count.
constexpr int kMaxFeeds = 32767;

// The byte of a ribbon colour: the value rounded to a whole number (a half to even, so -0.5
// is 0 and 255.5 is 256); one that is not a byte stops the print with error 5.
int colour_byte(double colour) {
  if (!(colour >= -1.0 && colour <= 256.0)) throw BasicError{kIllegalFunctionCall};
  const long value = whole_number(colour);
  if (value < 0 || value > 255) throw BasicError{kIllegalFunctionCall};
  return static_cast<int>(value);
}

// The print column of a setup text: its numeric value rounded to a whole number; the port
// takes any column outside 1 to 256 as column 1.
int tab_column(const std::string& text) {
  const double value = numeric_value(text);
  if (!(value > -1.0 && value < 257.0)) return 1;
  return static_cast<int>(whole_number(value));
}

class SpecialLabelPrinter {
 public:
  SpecialLabelPrinter(PrinterPort& port, const State& state)
      : port_(port),
        s_(state),
        colour_mode_(!state.colour_printing_flag.empty() && state.colour_printing_flag != "N") {}

  void print(ReturnAddressKind kind) {
    port_.set_line_width(kWideLineWidth);
    // The return-address colour is checked before anything of the label is sent.
    if (colour_mode_ && kind != ReturnAddressKind::None)
      ra_colour_ = colour_byte(s_.return_address_colour_code);
    const bool printed_to_line = header(kind);
    field_lines();
    if (!(kind == ReturnAddressKind::Small && printed_to_line)) skip();
    port_.flush();
  }

 private:
  // Sends the header of kind; returns true when it printed the small header's "TO:" line.
  bool header(ReturnAddressKind kind) {
    switch (kind) {
      case ReturnAddressKind::None:
        return false;
      case ReturnAddressKind::Small:
        company_line(s_.company_line_1, true);
        company_line(s_.company_line_2, false);
        border_line();
        if (colour_mode_ && field_5_blank_in_2_to_6()) {
          text_line("TO:");
          return true;
        }
        return false;
      case ReturnAddressKind::LargeBordered:
        company_line(s_.company_line_1, true);
        company_line(s_.company_line_2, false);
        company_line(s_.company_line_3, false);
        text_line(" ");
        text_line(" ");
        text_line(colour_mode_ ? " " : " \x12");
        return false;
      case ReturnAddressKind::LargeBlank:
        company_line(s_.company_line_1, true);
        company_line(s_.company_line_2, false);
        company_line(s_.company_line_3, false);
        border_line();
        text_line(" ");
        text_line("TO:");
        text_line(colour_mode_ ? " " : " \x12");
        return false;
    }
    return false;
  }

  // A company line, emphasized; the first line of a header starts with 18 in colour mode.
  void company_line(const std::string& line, bool first) {
    if (colour_mode_) {
      if (first) port_.print_text(kCondensedOff);
      port_.ribbon_colour(ra_colour_);
    }
    port_.print_text(kEmphasizedOn);
    port_.print_field(line);
    port_.print_text(kEmphasizedOff);
    if (colour_mode_) port_.ribbon_colour(0);
    port_.new_line();
  }

  // 18 and the divider of 33 label border characters.
  void border_line() {
    port_.print_text(kCondensedOff);
    if (colour_mode_) port_.ribbon_colour(ra_colour_);
    port_.print_text(std::string(kBorderLength, static_cast<char>(s_.label_border_character)));
    if (colour_mode_) port_.ribbon_colour(0);
    port_.new_line();
  }

  void text_line(std::string_view text) {
    port_.print_text(text);
    port_.new_line();
  }

  bool field_5_blank_in_2_to_6() const {
    const std::string& field = s_.working_field(5);
    return field.size() >= 6 && field.compare(1, 5, "     ") == 0;
  }

  void field_lines() {
    const double lines_to_print = numeric_value(s_.lines_to_print);
    for (int k = 1; k <= kFieldCount; ++k) {
      label_line(k);
      if (k < kFieldCount && lines_to_print == k) break;
    }
  }

  void label_line(int k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    const std::string& type = s_.line_type[i];
    std::string_view on, off;
    if (type == "E") {
      on = kExpandedOn;
      off = kExpandedOff;
    } else if (type == "C") {
      on = kCondensedOn;
      off = kCondensedOff;
    } else if (type == "M") {
      on = kEmphasizedOn;
      off = kEmphasizedOff;
    } else if (!type.empty() && type != "S") {
      return;  // an unknown character type prints nothing, not even a new line
    }
    const int colour = colour_mode_ ? colour_byte(s_.line_colour[i]) : 0;
    port_.print_tab(tab_column(s_.line_tab[i]));
    if (colour_mode_) port_.ribbon_colour(colour);
    port_.print_text(on);
    port_.print_field(s_.working_field(k));
    port_.print_text(off);
    if (colour_mode_) port_.ribbon_colour(0);
    port_.new_line();
  }

  void skip() { print_label_skip(port_, s_); }

  PrinterPort& port_;
  const State& s_;
  const bool colour_mode_;
  int ra_colour_ = 0;
};

}  // namespace

ReturnAddressKind return_address_kind(FoundRecordAction action, int ra_label_type) {
  switch (action) {
    case FoundRecordAction::large_bordered_ra:
      return ReturnAddressKind::LargeBordered;
    case FoundRecordAction::small_blank_ra:
      return ReturnAddressKind::Small;
    case FoundRecordAction::large_blank_ra:
      return ReturnAddressKind::LargeBlank;
    default:
      break;
  }
  switch (ra_label_type) {
    case 0:
      return ReturnAddressKind::None;
    case 2:
      return ReturnAddressKind::LargeBordered;
    case 3:
      return ReturnAddressKind::LargeBlank;
    default:
      return ReturnAddressKind::Small;
  }
}

void print_label_skip(PrinterPort& port, const State& state) {
  const double lines_to_skip = numeric_value(state.lines_to_skip);
  if (lines_to_skip == 1) {
    port.print_text(" ");
    port.new_line();
  } else if (lines_to_skip > 1) {
    // The setup keeps the length at print + skip - 1, so this advances lines-to-skip lines.
    const double feeds = state.special_label_length - numeric_value(state.lines_to_print);
    const long whole = std::isfinite(feeds) ? whole_number(feeds) : 0;
    port.line_feeds(static_cast<int>(std::clamp(whole, 0L, static_cast<long>(kMaxFeeds))));
    port.new_line();
  }
}

void print_special_label(PrinterPort& port, const State& state, ReturnAddressKind kind) {
  SpecialLabelPrinter printer(port, state);
  port.mark_label_start();
  try {
    printer.print(kind);
  } catch (const BasicError& error) {
    // The lines printed before the failing one are sent, as a printer would have them.
    if (error.number == kIllegalFunctionCall) port.flush();
    throw;
  }
}

}  // namespace recordia
