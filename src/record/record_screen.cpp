#include "record/record_screen.h"

#include "core/colours.h"
#include "platform/conversions.h"

namespace recordia {

namespace {

constexpr std::uint8_t kFullBlock = 0xDB;
constexpr std::uint8_t kUpperHalf = 0xDF;
constexpr std::uint8_t kLowerHalf = 0xDC;
constexpr std::uint8_t kSingleLine = 0xC4;
constexpr int kFrameLeft = 13;
constexpr int kFrameRight = 67;
// The columns between the two edges: 67 - 13 - 1 = 53. It has to change along with either edge.
constexpr int kFrameInside = 53;
constexpr int kModeLabelColumn = 69;
// Row 9 is left out because the frame has its dividing line there, between fields 5 and 6.
constexpr int kFieldRows[kFieldCount] = {4, 5, 6, 7, 8, 10};

void draw_frame(Ui ui) {
  draw_repeated(ui, 2, 1, Colours::Frame, kSingleLine, 80);
  ui.console.write_repeated(3, kFrameLeft, kFullBlock, 1);
  ui.console.write_repeated(3, kFrameLeft + 1, kUpperHalf, kFrameInside);
  ui.console.write_repeated(3, kFrameRight, kFullBlock, 1);
  for (int row : kFieldRows) {
    ui.console.write_repeated(row, kFrameLeft, kFullBlock, 1);
    ui.console.write_repeated(row, kFrameRight, kFullBlock, 1);
  }
  ui.console.write_repeated(9, kFrameLeft, kFullBlock, 1);
  ui.console.write_repeated(9, kFrameLeft + 1, kSingleLine, kFrameInside);
  ui.console.write_repeated(9, kFrameRight, kFullBlock, 1);
  ui.console.write_repeated(11, kFrameLeft, kFullBlock, 1);
  ui.console.write_repeated(11, kFrameLeft + 1, kLowerHalf, kFrameInside);
  ui.console.write_repeated(11, kFrameRight, kFullBlock, 1);
  // Position 32 of a field, on the top and bottom edge.
  ui.console.write_repeated(3, 46, kFullBlock, 1);
  ui.console.write_repeated(11, 46, kFullBlock, 1);
  // Positions 1 and 50.
  draw_repeated(ui, 11, 15, Colours::Highlight, kFullBlock, 1);
  ui.console.write_repeated(11, 64, kFullBlock, 1);
  const ScreenText rulers[] = {
      {12, 45, Colours::Frame, "32"},
      {12, 15, Colours::Frame, "1"},
      {12, 63, Colours::Frame, "50"},
  };
  draw_texts(ui, rulers);
}

void draw_dates(Ui ui, State& state) {
  const std::string today = today_date(ui);  // MM-DD-YYYY
  const std::string short_date =
      today.substr(0, 2) + "/" + today.substr(3, 2) + "/" + today.substr(8, 2);
  state.today_code = date_code(today);
  const ScreenText texts[] = {
      {13, 14, Colours::Highlight, "Today's date: "},
      {13, 28, Colours::Normal, short_date},
      {13, 42, Colours::Highlight, "Today's sort date: "},
      {13, 61, Colours::Normal, state.today_code},
  };
  draw_texts(ui, texts);
}

// The marks over field 1 and under field 6 show which record-entry options shorten them.
void draw_mode_marks(Ui ui, const State& state) {
  const State& s = state;
  set_highlight_colours(ui);
  Console& con = ui.console;
  if (s.auto_record_number_flag == 0 && s.field_1_limit_flag == 0) {
    con.write_repeated(3, 57, kFullBlock, 1);
    con.write_repeated(3, 58, kUpperHalf, 6);
    con.write_repeated(3, 64, kFullBlock, 1);
    con.write_at(4, kModeLabelColumn, "Full-Line");
  }
  if (s.auto_record_number_flag != 0) {
    con.write_repeated(3, 54, kFullBlock, 1);
    con.write_at(4, kModeLabelColumn, "Auto-Rec#");
  }
  if (s.field_1_limit_flag != 0) {
    con.write_repeated(3, 50, kFullBlock, 1);
    con.write_at(4, kModeLabelColumn, "Inv-Descr");
  }
  for (int row = 5; row <= 8; ++row) con.write_at(row, kModeLabelColumn, "Full-Line");
  con.write_repeated(9, 64, kFullBlock, 1);
  if (s.auto_date_flag == 0) {
    con.write_repeated(11, 64, kFullBlock, 1);
    con.write_at(10, kModeLabelColumn, "Full-Line");
  } else {
    con.write_repeated(11, 53, kFullBlock, 1);
    con.write_at(10, kModeLabelColumn, "Auto-Date");
  }
  con.write_repeated(3, 15, kFullBlock, 1);
  con.write_repeated(9, 15, kFullBlock, 1);
}

void draw_captions(Ui ui, const State& state) {
  static constexpr const char* kNumberMarks[kFieldCount] = {"1>", "2>", "3>", "4>", "5>", "6>"};
  static constexpr const char* kDigits[kFieldCount] = {"1", "2", "3", "4", "5", "6"};
  set_normal_colours(ui);
  for (int k = 0; k < kFieldCount; ++k) ui.console.write_at(kFieldRows[k], 11, kNumberMarks[k]);
  set_reverse_colours(ui);
  for (int k = 0; k < kFieldCount; ++k)
    ui.console.write_at(kFieldRows[k], 1, state.field_captions[static_cast<std::size_t>(k)]);
  set_highlight_colours(ui);
  for (int k = 0; k < kFieldCount; ++k) ui.console.write_at(kFieldRows[k], 11, kDigits[k]);
}

}  // namespace

// k counts from 1 and the table from 0: field 6 reads kFieldRows[5], which is row 10.
int field_row(int k) { return kFieldRows[k - 1]; }

std::string today_date(Ui ui) { return ui.console.terminal().today(); }

void draw_record_screen(Ui ui, State& state) {
  ui.console.clear_screen();
  draw_frame(ui);
  draw_dates(ui, state);
  draw_mode_marks(ui, state);
  draw_captions(ui, state);
  set_normal_colours(ui);
  show_header_and_fields(ui, state);
}

void show_header_and_fields(Ui ui, const State& state) {
  const State& s = state;
  Console& con = ui.console;
  set_normal_colours(ui);
  con.write_at(1, 56, "Number of Records:");
  set_highlight_colours(ui);
  con.write_number(static_cast<double>(s.record_count()));
  set_normal_colours(ui);
  con.write_at(1, 33, "Record No:");
  set_highlight_colours(ui);
  con.write_number(static_cast<double>(s.shown_record_number()));
  set_normal_colours(ui);
  con.write_at(1, 2, "File: ");
  set_highlight_colours(ui);
  con.write(s.current_file_name);
  set_normal_colours(ui);
  for (int k = 1; k <= kFieldCount; ++k) {
    con.write_repeated(field_row(k), kFieldColumn, ' ', kFieldWidth);
    // A field never reaches past its 50 columns into the frame.
    con.write_at(field_row(k), kFieldColumn,
                 std::string_view(s.working_field(k)).substr(0, kFieldWidth));
  }
}

void blank_rows_14_to_25(Ui ui) {
  set_normal_colours(ui);
  for (int row = 14; row <= 25; ++row) blank(ui, row, 1, 79);
}

void blank_rows_22_to_25(Ui ui) {
  blank(ui, 22, 1, 79);
  blank(ui, 23, 1, 80);
  blank(ui, 24, 1, 80);
  blank(ui, 25, 1, 79);
}

}  // namespace recordia
