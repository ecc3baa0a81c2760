#include "print/one_sheet_ra_labels.h"

#include <string>

#include "platform/conversions.h"

namespace recordia {

namespace {

constexpr int kLabelsPerSheet = 3;
constexpr int kSheetEndFeed = 18;
constexpr int kFeedAfterOneLabel = 50;
constexpr int kFeedAfterTwoLabels = 34;
constexpr int kRightSide = 54;
constexpr int kInnerColumn = 3;
constexpr char kFullBlock = '\xDB';
constexpr char kLowerHalf = '\xDC';
constexpr char kUpperHalf = '\xDF';
constexpr char kDoubleLine = '\xCD';

// The column that centres a company line on the label: 27 - length / 2, a half to even.
int centre_column(const std::string& line) {
  return static_cast<int>(whole_number(27 - static_cast<double>(line.size()) / 2));
}

class SheetLabel {
 public:
  SheetLabel(PrinterPort& port, const State& state, SheetBorder border)
      : port_(port), s_(state), side_(border == SheetBorder::Asterisks ? "*" : "\xDB") {}

  void print() {
    const bool asterisks = side_ == "*";
    if (asterisks) {
      line(std::string(kRightSide, '*'));
      empty_line();
    } else {
      port_.print_tab(2);
      line(kFullBlock + std::string(50, kUpperHalf) + kFullBlock);
      corner_line(kUpperHalf);
    }
    for (const std::string* company :
         {&s_.company_line_1, &s_.company_line_2, &s_.company_line_3}) {
      const std::string text = trim_blanks(*company);
      port_.print_text(side_);
      port_.print_tab(centre_column(text));
      port_.print_field(text);
      close_side();
    }
    empty_line();
    port_.print_text(side_);
    port_.print_tab(2);
    port_.print_text(asterisks ? std::string(52, '-') : std::string(52, kDoubleLine));
    line(side_);
    port_.print_text(side_);
    port_.print_tab(kInnerColumn);
    port_.print_text("TO:");
    close_side();
    for (int k = 1; k <= 5; ++k) {
      port_.print_text(side_);
      port_.print_tab(kInnerColumn);
      port_.print_field(s_.working_field(k));
      close_side();
    }
    if (asterisks) {
      empty_line();
      line(std::string(kRightSide, '*'));
    } else {
      corner_line(kLowerHalf);
      port_.print_tab(2);
      line(kFullBlock + std::string(50, kLowerHalf) + kFullBlock);
    }
  }

 private:
  void line(const std::string& text) {
    port_.print_text(text);
    port_.new_line();
  }
  // Tab to the right side, the side character, new line.
  void close_side() {
    port_.print_tab(kRightSide);
    line(side_);
  }
  // A line with nothing between the sides.
  void empty_line() {
    port_.print_text(side_);
    close_side();
  }
  // The cut-off corners of the block-graphic border: 219, corner, tab 53, corner, 219.
  void corner_line(char corner) {
    port_.print_text(std::string{kFullBlock, corner});
    port_.print_tab(kRightSide - 1);
    line(std::string{corner, kFullBlock});
  }

  PrinterPort& port_;
  const State& s_;
  const std::string side_;
};

}  // namespace

void print_one_sheet_ra_label(PrinterPort& port, State& state, SheetBorder border) {
  port.mark_label_start();
  if (!state.ra_sheet_started_flag) {
    state.ra_labels_on_sheet = 0;
    state.ra_sheet_started_flag = true;
  }
  SheetLabel(port, state, border).print();
  // The label counts on the sheet only once the printer has taken its 15 lines: a label that
  // a dead printer refused leaves the count as it was, so the main-menu entry feeds nothing
  // for it (and reports the fault once).
  port.flush();
  ++state.ra_labels_on_sheet;
  port.print_text(" ");
  port.new_line();
  if (state.ra_labels_on_sheet >= kLabelsPerSheet) {
    // Cleared before the feed, so that a failing feed does not leave a full sheet counted.
    state.ra_sheet_started_flag = false;
    state.ra_labels_on_sheet = 0;
    port.advance_lines(kSheetEndFeed);
  }
  port.flush();
}

void complete_ra_sheet(PrinterPort& port, State& state) {
  if (!state.ra_sheet_started_flag) return;
  int feed = 0;
  if (state.ra_labels_on_sheet == 1)
    feed = kFeedAfterOneLabel;
  else if (state.ra_labels_on_sheet == 2)
    feed = kFeedAfterTwoLabels;
  if (feed == 0) return;
  state.ra_sheet_started_flag = false;
  state.ra_labels_on_sheet = 0;
  port.advance_lines(feed);
  port.flush();
}

}  // namespace recordia
