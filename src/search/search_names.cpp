#include "search/search_names.h"

#include "core/colours.h"
#include "core/line_input.h"
#include "platform/conversions.h"
#include "search/bulk_commands.h"
#include "search/matching.h"

namespace recordia {

void interpret_first_input(State& s, std::string_view line) {
  if (line == kAccountCommand || line == kRotateCommand) {
    s.search_name = std::string(line);
  } else if (const std::size_t tilde = line.find('~'); tilde != std::string_view::npos) {
    s.replace_mode_flag = true;
    s.search_part = std::string(line.substr(0, tilde));
    if (const std::size_t twice = line.find("~~"); twice != std::string_view::npos) {
      s.replace_verify_flag = false;
      s.replace_part = std::string(line.substr(twice + 2));
    } else {
      s.replace_verify_flag = true;
      s.replace_part = std::string(line.substr(tilde + 1));
    }
    s.search_name = upper_case(s.search_part);
  } else {
    s.replace_mode_flag = false;
    s.replace_verify_flag = false;
    s.search_name = upper_case(line);
  }
  if (s.search_name == kUppercaseCommand) s.uppercase_command_flag = true;
  if (s.search_name == kAccountCommand) {
    s.account_command_flag = true;
    s.replace_verify_flag = false;
  }
  if (s.search_name == kRotateCommand) {
    s.rotate_command_flag = true;
    s.replace_verify_flag = false;
  }
  if (s.search_name == " ") {
    s.search_name = kEmptyRecordMarker;
    s.second_search_name = kEmptyRecordMarker;
    s.third_search_name = kEmptyRecordMarker;
    s.fourth_search_name = kEmptyRecordMarker;
  }
}

std::array<std::string, 4> search_names(const State& s) {
  return {s.search_name, s.second_search_name, s.third_search_name, s.fourth_search_name};
}

bool is_empty_record_search(const State& s) { return s.search_name == kEmptyRecordMarker; }

bool is_whole_file_command(const State& s) {
  if (is_empty_record_search(s)) return false;
  const bool unverified_replace = s.replace_mode_flag && !s.replace_verify_flag;
  return s.account_command_flag || s.rotate_command_flag || s.uppercase_command_flag ||
         unverified_replace;
}

namespace {

constexpr std::string_view kFirstPrompt = "Enter search name or [ENTER]-only for all records: ";
constexpr std::string_view kSecondPrompt = "Enter SECOND search name or [ENTER] only for none:";
constexpr std::string_view kThirdPrompt = "Enter THIRD search name or [ENTER] only for none:";
constexpr std::string_view kFourthPrompt = "Enter FOURTH search name or [ENTER] only for none:";
constexpr unsigned char kTriangle = 16;

// The prompt at (17, 16), the triangle at (19, 16) and the line read after it; none after Esc.
std::optional<std::string> ask(Ui ui, std::string_view prompt) {
  set_normal_colours(ui);
  ui.console.write_at(17, 16, prompt);
  draw_repeated(ui, 19, 16, Colours::Highlight, kTriangle, 1);
  set_normal_colours(ui);
  ui.console.locate(19, 17);
  return line_input(ui);
}

void blank_prompt_rows(Ui ui) {
  blank(ui, 17, 1, 79);
  blank(ui, 19, 1, 79);
}

void flash_prompt_row(Ui ui) {
  ui.console.write_repeated(17, 1, 219, 79);
  ui.console.delay(0.2);
  blank(ui, 17, 1, 79);
}

}  // namespace

bool read_search_names(Ui ui, State& state) {
  State& s = state;
  s.second_search_name.clear();
  s.third_search_name.clear();
  s.fourth_search_name.clear();
  const std::optional<std::string> first = ask(ui, kFirstPrompt);
  if (!first) return false;
  interpret_first_input(s, *first);
  blank_prompt_rows(ui);
  if (s.search_name.empty() || is_empty_record_search(s)) return true;

  flash_prompt_row(ui);
  // The replace hints of the all-fields menu go.
  blank(ui, 2, 1, 80);
  blank(ui, 3, 1, 80);
  blank(ui, 23, 1, 80);
  const std::optional<std::string> second = ask(ui, kSecondPrompt);
  if (!second) return false;
  s.second_search_name = upper_case(*second);
  blank_prompt_rows(ui);
  if (s.second_search_name.empty()) return true;

  flash_prompt_row(ui);
  const std::optional<std::string> third = ask(ui, kThirdPrompt);
  if (!third) return false;
  s.third_search_name = upper_case(*third);
  blank_prompt_rows(ui);
  if (s.third_search_name.empty()) return true;

  flash_prompt_row(ui);
  const std::optional<std::string> fourth = ask(ui, kFourthPrompt);
  if (!fourth) return false;
  s.fourth_search_name = upper_case(*fourth);
  blank_prompt_rows(ui);
  return true;
}

void show_search_status(Ui ui, const State& state) {
  const State& s = state;
  Console& con = ui.console;
  const int blinking_highlight = blinking(s.highlight_colours.foreground);
  if (is_empty_record_search(s)) {
    con.set_colour(blinking_highlight, s.normal_colours.background);
    con.write_at(19, 26, "Searching for empty records...");
  } else if (s.search_name.empty()) {
    con.set_colour(blinking_highlight, s.highlight_colours.background);
    con.write_at(19, 29, "Searching all records...");
  } else {
    set_normal_colours(ui);
    con.write_at(19, 5, "Searching for ");
    con.set_colour(blinking_highlight, s.highlight_colours.background);
    con.write(s.search_name + "..." + s.second_search_name + "..." + s.third_search_name + "..." +
              s.fourth_search_name + "...");
  }
  set_normal_colours(ui);
}

}  // namespace recordia
