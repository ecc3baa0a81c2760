#include "record/line_editor.h"

#include <array>

#include "core/typed_text.h"
#include "platform/conversions.h"
#include "platform/key_text.h"
#include "record/editor_help.h"

namespace recordia {

namespace {

constexpr unsigned char kBlank = ' ';
constexpr char kEmptyMark = '\xFF';  // shows as a blank; marks a field that was empty
constexpr int kAltDFirstColumn = 15;
constexpr int kAltDWidth = 50;
constexpr int kTabStopWidth = 10;
constexpr int kTabStops = 5;

// Insert mode shows a half-height cursor, overtype the underline.
void set_cursor_for_mode(Console& con, bool insert_mode) {
  if (insert_mode)
    con.set_cursor_shape(3, 7);
  else
    con.set_cursor_shape(6, 7);
}

// One edit in progress: the row, the columns and the cursor column.
class LineEdit {
 public:
  LineEdit(Ui ui, State& state) : ui_(ui), con_(ui.console), state_(state) {
    row_ = con_.cursor_row();
    limit_ = static_cast<int>(whole_number(state_.input_column_limit));
    last_ = limit_ - 1;
    begin(con_.cursor_column());
  }

  std::optional<std::string> run() {
    for (;;) {
      apply_conditions();
      con_.locate(row_, column_);
      std::string key = con_.wait_key();
      notice_.take_away();
      if (key == std::string(1, kEsc)) {
        state_.input_column_limit = 79;
        return std::nullopt;
      }
      if (handle(key)) return finish();
    }
  }

 private:
  // Start (also after a failed screen operation): an empty first column gets the mark.
  void begin(int start_column) {
    start_ = start_column;
    column_ = start_;
    if (con_.read_char(row_, start_) == kBlank)
      con_.write_at(row_, start_, std::string(1, kEmptyMark));
    set_cursor_for_mode(con_, state_.insert_mode);
    con_.locate(row_, start_);
    con_.show_cursor(true);
  }

  std::uint8_t at(int column) const { return con_.read_char(row_, column); }
  void put(int column, std::uint8_t ch) {
    con_.write_at(row_, column, std::string(1, static_cast<char>(ch)));
  }

  // The rules that need no key, applied before each key is read. The cursor never stays in
  // column m or right of it: what was written there is taken back with a beep.
  void apply_conditions() {
    if (column_ >= limit_) {
      con_.beep();
      for (int c = last_; c < column_ && c <= kScreenColumns; ++c) put(c, kBlank);
      column_ = last_;
    } else if (column_ < start_) {
      column_ = start_;
    }
  }

  // Applies the first rule that fits the key; true when the line ends.
  bool handle(std::string key) {
    if (is_extended(key, scan::kF1)) {
      help();
      return false;
    }
    if (is_extended(key, scan::kAltD)) {
      con_.write_repeated(row_, kAltDFirstColumn, kBlank, kAltDWidth);
      column_ = kAltDFirstColumn;
      return false;
    }
    if (key == "\"") key = "'";
    if (key == std::string(1, kTab)) {
      tab_forward();
      return false;
    }
    if (is_extended(key, scan::kShiftTab)) {
      tab_back();
      return false;
    }
    if (key == std::string(1, kBackspace)) {
      if (column_ > start_) {
        for (int c = column_; c <= last_; ++c) put(c - 1, at(c));
        --column_;
      }
      return false;
    }
    if (is_extended(key, scan::kDel) && column_ == last_) return false;
    if (is_extended(key, scan::kHome)) {
      column_ = start_;
      return false;
    }
    if (is_extended(key, scan::kEnd)) {
      end_of_text();
      return false;
    }
    if (is_extended(key, scan::kCtrlEnd)) {
      column_ = last_;
      return false;
    }
    if (is_extended(key, scan::kPgUp) || is_extended(key, scan::kPgDn)) return false;
    if (is_extended(key, scan::kIns)) {
      state_.insert_mode = !state_.insert_mode;
      set_cursor_for_mode(con_, state_.insert_mode);
      return false;
    }
    if (is_extended(key, scan::kUp)) {
      if (row_ == 5 || row_ == 6 || row_ == 7 || row_ == 8 || row_ == 10) {
        state_.go_back_request[static_cast<std::size_t>(row_)] = true;
        return true;
      }
      return false;
    }
    if (is_extended(key, scan::kDown)) return true;
    if (is_extended(key, scan::kLeft)) {
      if (column_ > start_) --column_;
      return false;
    }
    if (is_extended(key, scan::kRight)) {
      if (column_ < limit_) ++column_;
      return false;
    }
    if (key == std::string(1, kEnter)) return true;
    if (is_extended(key, scan::kDel)) {
      for (int c = column_ + 1; c <= last_; ++c) put(c - 1, at(c));
      return false;
    }
    if (std::optional<TypedText> typed = typed_text(key)) {
      place_typed(typed->bytes);
      notice_.show(*typed, row_);
      return false;
    }
    place(key);
    return false;
  }

  // A typed character's bytes, one after the other as if typed one by one; those that no
  // longer fit (the cursor reached column m) are dropped.
  void place_typed(const std::string& bytes) {
    for (char byte : bytes) {
      if (column_ >= limit_) break;
      place(std::string(1, byte));
    }
  }

  void tab_forward() {
    for (int k = 1; k <= kTabStops; ++k) {
      if (start_ + kTabStopWidth * (k - 1) <= column_ && column_ < start_ + kTabStopWidth * k) {
        if (last_ >= column_ + kTabStopWidth) column_ = start_ + kTabStopWidth * k;
        return;
      }
    }
  }

  void tab_back() {
    for (int k = 1; k <= kTabStops; ++k) {
      if (start_ + kTabStopWidth * (k - 1) < column_ && column_ <= start_ + kTabStopWidth * k) {
        column_ = start_ + kTabStopWidth * (k - 1);
        return;
      }
    }
  }

  // End: just after the last non-blank character. A row blank up to column 1 cannot be read
  // further left: the edit starts again from the cursor's column, with a beep.
  void end_of_text() {
    column_ = last_ + 1;
    for (;;) {
      if (column_ - 1 < 1) {
        con_.beep();
        begin(column_);
        return;
      }
      if (at(column_ - 1) != kBlank) return;
      --column_;
    }
  }

  // Writes the key's text at the cursor; in insert mode the rest of the line moves one
  // column right first, losing the character of the last text column.
  void place(const std::string& text) {
    if (state_.insert_mode) {
      for (int c = last_; c >= column_; --c) put(c + 1, at(c));
      put(last_, kBlank);
    }
    con_.write_at(row_, column_, text);
    column_ += static_cast<int>(text.size());
  }

  // The help box covers rows 14 to 20; a line edited on one of them is drawn again after it.
  void help() {
    std::array<Cell, kScreenColumns> saved{};
    for (int c = 1; c <= kScreenColumns; ++c)
      saved[static_cast<std::size_t>(c - 1)] = con_.screen().cell(row_, c);
    con_.locate(row_, column_);
    show_editor_help(ui_);
    if (row_ >= 14 && row_ <= 20) {
      for (int c = 1; c <= kScreenColumns; ++c)
        con_.screen().cell(row_, c) = saved[static_cast<std::size_t>(c - 1)];
      con_.screen().touch();
    }
    con_.locate(row_, column_);
    con_.show_cursor(true);
  }

  std::string finish() {
    state_.insert_mode = false;
    con_.set_cursor_shape(6, 7);
    con_.show_cursor(false);
    std::string result;
    for (int c = start_; c < last_; ++c) result += static_cast<char>(at(c));
    return result;
  }

  Ui ui_;
  Console& con_;
  State& state_;
  TypingNotice notice_{ui_};
  int row_ = 1;
  int start_ = 1;
  int limit_ = 79;
  int last_ = 78;
  int column_ = 1;
};

}  // namespace

std::optional<std::string> edit_line(Ui ui, State& state) { return LineEdit(ui, state).run(); }

}  // namespace recordia
