#include "record/edit_pass.h"

#include "core/colours.h"
#include "platform/conversions.h"
#include "record/line_editor.h"
#include "record/record_screen.h"

namespace recordia {

namespace {

constexpr int kPromptRow = 21;
constexpr int kFullLineLimit = 66;
constexpr const char* kAttnCaption = " ATTN:   ";

enum class LineRule { None, LineDrawing, RecordNumber, Date };

// How one line of the pass is edited.
struct LineSetup {
  int limit;
  const char* prompt;
  int prompt_column;
  LineRule rule;
  bool attn_prompt;  // row 21 is blanked before and after the line
};

LineSetup line_setup(const State& s, int line) {
  static constexpr const char* kFirstPrompt = "Edit line then press [ENTER] or [DN ARROW]";
  static constexpr const char* kPrompt = "Edit line then press [ENTER] or [UP ARROW] or [DN ARROW]";
  static constexpr const char* kAttnPrompt =
      "Type ATTN: at start of line, edit line, then press [ENTER] or [UP/DN ARROW]";
  switch (line) {
    case 1:
      if (s.auto_record_number_flag != 0)
        return {56, kFirstPrompt, 19, LineRule::RecordNumber, false};
      if (s.field_1_limit_flag != 0) return {52, kFirstPrompt, 19, LineRule::None, false};
      return {kFullLineLimit, kFirstPrompt, 19, LineRule::LineDrawing, false};
    case 5:
      if (s.field_captions[4] == kAttnCaption)
        return {kFullLineLimit, kAttnPrompt, 3, LineRule::LineDrawing, true};
      return {kFullLineLimit, kPrompt, 12, LineRule::LineDrawing, false};
    case 6:
      if (s.auto_date_flag != 0) return {55, kPrompt, 12, LineRule::Date, false};
      return {kFullLineLimit, kPrompt, 12, LineRule::LineDrawing, false};
    default:
      return {kFullLineLimit, kPrompt, 12, LineRule::LineDrawing, false};
  }
}

void write_field_row(Ui ui, const State& state, int k) {
  const int row = field_row(k);
  blank(ui, row, kFieldColumn, kFieldWidth);
  ui.console.write_at(row, kFieldColumn,
                      std::string_view(state.working_field(k)).substr(0, kFieldWidth));
}

}  // namespace

std::string line_drawing(const std::string& text) {
  if (text.size() >= 3 && text[0] == '\0' && text[1] == '&')
    return std::string(kFieldWidth, text[2]);
  return text;
}

std::string with_record_number(const std::string& text, long record_number) {
  return text + " RN " + number_digits(static_cast<double>(record_number));
}

std::string with_date(const std::string& text, const std::string& mm_dd_yyyy) {
  return text + " " + mm_dd_yyyy;
}

bool edit_pass(Ui ui, State& state) {
  State& s = state;
  Console& con = ui.console;
  set_normal_colours(ui);
  blank_rows_22_to_25(ui);
  int line = 1;
  while (line <= kFieldCount) {
    const LineSetup setup = line_setup(s, line);
    const int row = field_row(line);
    if (setup.attn_prompt) {
      set_normal_colours(ui);
      blank(ui, kPromptRow, 1, 79);
    }
    s.input_column_limit = setup.limit;
    set_highlight_colours(ui);
    blank(ui, kPromptRow, 1, 79);
    con.write_at(kPromptRow, setup.prompt_column, setup.prompt);
    set_normal_colours(ui);
    blank_rows_22_to_25(ui);

    con.write_at(row, kFieldColumn, std::string_view(s.working_field(line)).substr(0, kFieldWidth));
    con.locate(row, kFieldColumn);
    con.show_cursor(true);
    const std::optional<std::string> edited = edit_line(ui, state);
    if (!edited) return false;
    const std::string& text = *edited;

    switch (setup.rule) {
      case LineRule::None:
        s.working_field(line) = text;
        break;
      case LineRule::LineDrawing:
        s.working_field(line) = line_drawing(text);
        break;
      case LineRule::RecordNumber:
        s.working_field(line) = with_record_number(text, s.shown_record_number());
        break;
      case LineRule::Date:
        s.working_field(line) = with_date(text, today_date(ui));
        break;
    }
    write_field_row(ui, state, line);
    if (setup.attn_prompt) blank(ui, kPromptRow, 1, 79);

    if (s.go_back_request[static_cast<std::size_t>(row)]) {
      s.go_back_request[static_cast<std::size_t>(row)] = false;
      --line;
    } else {
      ++line;
    }
  }
  blank(ui, kPromptRow, 1, 79);
  s.input_column_limit = 79;
  return true;
}

}  // namespace recordia
