#include "sort/record_range_prompts.h"

#include <string>

#include "core/colours.h"
#include "core/line_input.h"
#include "platform/conversions.h"
#include "platform/key_text.h"

namespace recordia {

namespace {

constexpr const char* kFirstMessage =
    "The starting record number must be lower than the SORT ARRAY setting.";
constexpr const char* kLastMessage =
    "The highest record number cannot exceed the SORT ARRAY setting.";
constexpr const char* kReenter = "Press any key to re-enter, or [ESC] for menu";
constexpr int kFlashWidth = 45;
constexpr int kBlinking = 16;  // added to a foreground colour

void set_blinking_colours(Ui ui) {
  const ColourPair& normal = ui.normal_colours;
  ui.console.set_colour(normal.foreground + kBlinking, normal.background);
}

// Reads a number at (row, 20) after the prompt; empty_value when nothing was typed, none
// after Esc.
std::optional<double> ask_number(Ui ui, int row, const char* prompt, double empty_value) {
  ui.console.write_at(row, 20, prompt);
  const std::optional<std::string> text = line_input(ui);
  if (!text) return std::nullopt;
  return text->empty() ? empty_value : numeric_value(*text);
}

// The refusal: error signal, the prompt row flashes, the message blinks at (3, column) and
// a key is read. Returns true when the key was Esc.
bool refuse(Ui ui, int prompt_row, int message_column, const char* message) {
  Console& con = ui.console;
  con.error_signal();
  con.write_repeated(prompt_row, 20, 0xDB, kFlashWidth);
  con.delay(0.2);
  blank(ui, prompt_row, 20, kFlashWidth);
  set_blinking_colours(ui);
  con.write_at(3, message_column, message);
  set_normal_colours(ui);
  con.write_at(5, 18, kReenter);
  return con.wait_key() == std::string(1, kEsc);
}

void blank_messages(Ui ui) {
  blank(ui, 3, 1, 80);
  blank(ui, 5, 1, 80);
}

}  // namespace

std::optional<RecordRange> ask_record_range(Ui ui, const State& state) {
  const State& s = state;
  const double count = static_cast<double>(s.record_count());
  const double capacity = static_cast<double>(s.sort_array_size);

  double first = 0;
  for (;;) {
    const std::optional<double> asked =
        ask_number(ui, 20, "Enter starting record number to print: ", 1);
    if (!asked) return std::nullopt;
    first = *asked;
    // Record numbers start at 1: a first record that stands for 0 (a number below .5, or .5
    // itself, which goes to the even 0) would print the unused array entry 0.
    if (whole_number(first) >= 1 && first <= count && first < capacity) break;
    const bool escape = refuse(ui, 20, 5, kFirstMessage);
    blank_messages(ui);
    if (escape) return std::nullopt;
  }

  double last = 0;
  for (;;) {
    const std::optional<double> asked =
        ask_number(ui, 21, "Enter  ending  record number to print: ", count);
    if (!asked) return std::nullopt;
    last = *asked;
    if (first <= last && last <= count && last <= capacity) break;
    if (refuse(ui, 21, 10, kLastMessage)) return std::nullopt;
    blank_messages(ui);
  }
  return RecordRange{whole_number(first), whole_number(last)};
}

}  // namespace recordia
