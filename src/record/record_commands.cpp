#include "record/record_commands.h"

#include <cstring>
#include <utility>

#include "core/colours.h"
#include "data/data_file.h"
#include "data/history_step.h"
#include "platform/conversions.h"
#include "platform/key_text.h"
#include "print/print_commands.h"
#include "record/print_legend.h"
#include "record/two_key_wait.h"

namespace recordia {

namespace {

constexpr int kPrintKeySeconds = 3;
constexpr int kCopyKeySeconds = 3;
// The second keys of the print commands, in the order of the legend.
constexpr const char kPrintKeys[] = "ABSXRILHZCJKN7M6Q8";

// The test for '\0' is needed because strchr also finds the NUL that ends kPrintKeys, so a NUL key
// would otherwise pass as a print command.
bool is_print_key(const std::string& key) {
  return key.size() == 1 && key[0] != '\0' && std::strchr(kPrintKeys, key[0]) != nullptr;
}

PrintReturn print_return(State& state) {
  const State& s = state;
  if (s.print_after_edit_flag) return PrintReturn::SavePrompt;
  if (s.search_result_flag) return PrintReturn::DisplayWait;
  if (s.add_mode_flag) return PrintReturn::AddModeWait;
  if (s.requested_record_number > 0) return PrintReturn::DisplayWait;
  return PrintReturn::MainMenu;
}

// One answer on a row of the swap box: a field digit, Esc, or a wrong key (which has been
// answered with a beep and a flashing bar over the prompt).
struct SwapAnswer {
  enum Kind { Digit, Escape, Wrong } kind;
  char digit = '\0';
};

SwapAnswer ask_field_digit(Ui ui, int row) {
  Console& con = ui.console;
  con.write_at(row, 34, "PRESS 1-6:");
  const std::string key = con.wait_key();
  if (key == std::string(1, kEsc)) return {SwapAnswer::Escape};
  if (key.size() == 1 && key[0] >= '1' && key[0] <= '6') {
    con.write_at(row, 45, key);
    return {SwapAnswer::Digit, key[0]};
  }
  con.beep();
  con.write_repeated(row, 34, 0xDB, 11);
  con.delay(0.5);
  con.write_repeated(row, 34, ' ', 11);
  return {SwapAnswer::Wrong};
}

void draw_swap_box(Ui ui) {
  Console& con = ui.console;
  set_highlight_colours(ui);
  con.write_repeated(15, 32, 0xDA, 1);
  con.write_repeated(15, 33, 0xC4, 14);
  con.write_repeated(15, 47, 0xBF, 1);
  for (int row = 16; row <= 17; ++row) {
    con.write_repeated(row, 32, ' ', 16);
    con.write_repeated(row, 32, 0xB3, 1);
    con.write_repeated(row, 47, 0xB3, 1);
  }
  con.write_repeated(18, 32, 0xC0, 1);
  con.write_repeated(18, 33, 0xC4, 14);
  con.write_repeated(18, 47, 0xD9, 1);
  con.write_at(15, 35, "Swap fields");
}

constexpr const char* kHelpLines[] = {
    "                       NOTES ON DISPLAYED RECORD PRINTING                       ",
    " 6/17 means 6 lines will be printed at 17 pitch.                                ",
    " Commands tagged 8LPI will print 8 lines per inch vertically.                    ",
    " Commands tagged 130 are for a Citizen GSX-130 printer.                         ",
    " Commands tagged IBM should work on IBM compatible and Epson printers.          ",
    " [PC] prints bordered-cutout RA label on a sheet for IBM compatible printers.   ",
    " [PZ] prints asterisk-bordered RA label on a sheet for non-compatible printers. ",
};

}  // namespace

PrintReturn print_command(Ui ui, PrinterPort& printer, State& state) {
  std::optional<std::string> key = wait_second_key(ui, kPrintKeySeconds);
  if (!key) {
    ui.console.error_signal();
    return PrintReturn::MainMenu;
  }
  const std::string second = upper_case(*key);
  if (is_print_key(second)) {
    set_normal_colours(ui);
    print_with_layout_key(printer, state, ui.console.terminal().today(), second[0]);
  } else {
    ui.console.error_signal();
  }
  return print_return(state);
}

void swap_fields(Ui ui, State& state) {
  SwapAnswer first{SwapAnswer::Wrong};
  while (first.kind == SwapAnswer::Wrong) {
    // A wrong first key draws the whole box again.
    draw_swap_box(ui);
    first = ask_field_digit(ui, 16);
  }
  SwapAnswer second{SwapAnswer::Wrong};
  while (first.kind == SwapAnswer::Digit && second.kind == SwapAnswer::Wrong)
    second = ask_field_digit(ui, 17);
  if (first.kind == SwapAnswer::Escape || second.kind == SwapAnswer::Escape) {
    set_normal_colours(ui);
    return;
  }
  ui.console.delay(0.2);
  set_normal_colours(ui);
  if (first.digit != second.digit)
    std::swap(state.working_field(first.digit - '0'), state.working_field(second.digit - '0'));
}

void rotate_fields(State& state) {
  State& s = state;
  std::string old_field_5 = s.working_field(5);
  s.working_field(5) = s.working_field(4);
  s.working_field(4) = s.working_field(3);
  s.working_field(3) = s.working_field(2);
  s.working_field(2) = std::move(old_field_5);
}

Next copy_displayed_record(Ui ui, DataFile& data_file, State& state) {
  data_file.records.close();
  std::optional<std::string> key = wait_second_key(ui, kCopyKeySeconds);
  if (key && is_extended(*key, scan::kAltO)) {
    data_file.records.open(state.current_file_name);
    HistoryStep step(data_file, "copy of record " + std::to_string(state.displayed_record_number) +
                                    " as record " + std::to_string(state.next_record_number));
    data_file.append_record(state.working_fields);
    step.commit();
    return Next::main_menu;
  }
  data_file.records.close();
  ui.console.beep();
  return Next::main_menu;
}

void displayed_record_help(Ui ui) {
  Console& con = ui.console;
  set_colours(ui, Colours::HighlightOnFrame);
  con.write_at(15, 1,
               " [ALT][S] SWAP FIELDS 1-6; [ALT][CO]=COPY DISPLAYED RECORD.  To save an [ALT][S]");
  con.write_at(16, 1,
               " change, press [DOWN ARROW] until the flashing 'S' is displayed then press [S]. ");
  set_reverse_colours(ui);
  for (int i = 0; i < 7; ++i) con.write_at(17 + i, 1, kHelpLines[i]);
  con.write_repeated(24, 1, ' ', 80);
  set_colours(ui, Colours::HighlightOnFrame);
  con.write_at(24, 33, " Press any key ");
  set_normal_colours(ui);
  con.wait_key();
  for (int row = 15; row <= 24; ++row) con.write_repeated(row, 1, ' ', 80);
  draw_print_legend(ui);
  const ScreenText legend[] = {
      {18, 1, Colours::Normal, "[ESC] Goto Menu"},
      {20, 1, Colours::Normal, "[DD]  Delete Record"},
      {22, 1, Colours::Normal, "[E]   Edit Record"},
      {18, 2, Colours::Highlight, "ESC"},
      {20, 2, Colours::Highlight, "DD"},
      {22, 2, Colours::Highlight, "E"},
  };
  draw_texts(ui, legend);
  set_normal_colours(ui);
}

}  // namespace recordia
