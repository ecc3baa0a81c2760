#include "platform/console.h"

#include <cmath>

#include "platform/conversions.h"
#include "platform/key_text.h"

namespace recordia {

namespace {
// How often the cheap stop test really looks at the keyboard, and how often a poll that
// finds nothing shows the screen.
constexpr std::int64_t kCheapPollIntervalMs = 5;
constexpr std::int64_t kPollPresentIntervalMs = 40;
}  // namespace

Console::Console(Terminal& terminal) : terminal_(terminal) {}

void Console::clear_screen() {
  // Foreground 20 splits into colour 4 (20 & 15) and blinking (bit 16 set); background 9 shows as
  // 1.
  Attribute attr{static_cast<std::uint8_t>(foreground_ & 15),
                 static_cast<std::uint8_t>(background_ & 7), (foreground_ & 16) != 0};
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenColumns; ++c) screen_.cell(r, c) = Cell{' ', attr};
  screen_.cursor().row = 1;
  screen_.cursor().column = 1;
  screen_.touch();
}

void Console::set_colour(int foreground, int background) {
  foreground_ = foreground & 31;
  background_ = background & 15;
}

void Console::locate(int row, int column) {
  if (row < 1) row = 1;
  if (row > kScreenRows) row = kScreenRows;
  if (column < 1) column = 1;
  if (column > kScreenColumns) column = kScreenColumns;
  screen_.cursor().row = row;
  screen_.cursor().column = column;
  screen_.touch();
}

void Console::show_cursor(bool visible) {
  screen_.cursor().visible = visible;
  screen_.touch();
}

void Console::set_cursor_shape(int start, int end) {
  screen_.cursor().shape = CursorShape{start, end};
  screen_.touch();
}

void Console::scroll_up() {
  // Copies from the top down, so each row is read before it is overwritten.
  for (int r = 1; r < kScreenRows; ++r)
    for (int c = 1; c <= kScreenColumns; ++c) screen_.cell(r, c) = screen_.cell(r + 1, c);
  // Unlike the blanks of clear_screen, the freed bottom row never takes over blinking.
  Attribute attr{static_cast<std::uint8_t>(foreground_ & 15),
                 static_cast<std::uint8_t>(background_ & 7), false};
  for (int c = 1; c <= kScreenColumns; ++c) screen_.cell(kScreenRows, c) = Cell{' ', attr};
}

void Console::new_line() {
  Cursor& cur = screen_.cursor();
  cur.column = 1;
  if (cur.row == kScreenRows)
    scroll_up();
  else
    ++cur.row;
  screen_.touch();
}

// Does not call touch() for the cell it writes; callers do so once after their last character.
void Console::put(std::uint8_t ch) {
  Cursor& cur = screen_.cursor();
  // Wrapping waits for the next character, so text that ends exactly in column 80 of the bottom
  // row does not scroll the screen.
  if (cur.column > kScreenColumns) new_line();
  screen_.cell(cur.row, cur.column) =
      Cell{ch, Attribute{static_cast<std::uint8_t>(foreground_ & 15),
                         static_cast<std::uint8_t>(background_ & 7), (foreground_ & 16) != 0}};
  ++cur.column;
}

void Console::write(std::string_view text) {
  for (char ch : text) put(static_cast<std::uint8_t>(ch));
  screen_.touch();
}

void Console::write_at(int row, int column, std::string_view text) {
  locate(row, column);
  write(text);
}

void Console::write_repeated(int row, int column, std::uint8_t ch, int count) {
  locate(row, column);
  for (int i = 0; i < count; ++i) put(ch);
  screen_.touch();
}

void Console::tab_to(int column) {
  if (cursor_column() > column) new_line();
  while (cursor_column() < column) put(' ');
  screen_.touch();
}

void Console::write_number(double value) {
  std::string text = number_form(value);
  // The trailing blank counts too: " 53 " has 4 characters, so from column 77 it ends in column 80
  // and stays, while from column 78 it would reach 81 and moves down. At column 1 there is nothing
  // to gain from a new row.
  if (cursor_column() > 1 && cursor_column() + static_cast<int>(text.size()) - 1 > kScreenColumns)
    new_line();
  write(text);
}

std::uint8_t Console::read_char(int row, int column) const { return screen_.cell(row, column).ch; }

void Console::present() {
  terminal_.present(screen_);
  last_present_ms_ = terminal_.monotonic_ms();
}

std::optional<std::string> Console::take_pending_scan_code() {
  if (!pending_scan_code_) return std::nullopt;
  std::string key(1, *pending_scan_code_);
  pending_scan_code_.reset();
  return key;
}

std::string Console::poll_key() {
  if (std::optional<std::string> rest = take_pending_scan_code()) return *rest;
  // Limits redrawing in tight polling loops: output may stay unseen for up to 40 ms, and for
  // longer if nobody polls or waits.
  if (terminal_.monotonic_ms() - last_present_ms_ >= kPollPresentIntervalMs) present();
  std::optional<std::string> key = terminal_.read_key(0);
  return key ? *key : std::string();
}

std::string Console::wait_key() {
  if (std::optional<std::string> rest = take_pending_scan_code()) return *rest;
  present();
  for (;;) {
    std::optional<std::string> key = terminal_.read_key(-1);
    // An empty key text counts as no key, so the wait goes on.
    if (key && !key->empty()) return *key;
  }
}

std::optional<std::string> Console::wait_key_for(int timeout_ms) {
  if (std::optional<std::string> rest = take_pending_scan_code()) return rest;
  present();
  // The deadline is fixed once, so empty reads do not lengthen the wait. A timeout of 0 returns
  // without reading the keyboard, though a pending scan code is still delivered above.
  std::int64_t deadline = terminal_.monotonic_ms() + timeout_ms;
  for (;;) {
    std::int64_t left = deadline - terminal_.monotonic_ms();
    if (left <= 0) return std::nullopt;
    std::optional<std::string> key = terminal_.read_key(static_cast<int>(left));
    if (key && !key->empty()) return key;
  }
}

char Console::wait_one_char() {
  if (pending_scan_code_) {
    char ch = *pending_scan_code_;
    pending_scan_code_.reset();
    return ch;
  }
  std::string key = wait_key();
  // An extended key is split here: its first character is returned now and the scan code is kept
  // for the next read.
  if (is_extended(key)) pending_scan_code_ = key[1];
  return key[0];
}

bool Console::key_pressed_cheap() {
  std::int64_t now = terminal_.monotonic_ms();
  // After a look at 100 ms, a call at 103 returns false even if a key is waiting, and the key
  // stays for a later look; a call at 105 looks again.
  if (now - last_cheap_poll_ms_ < kCheapPollIntervalMs) return false;
  last_cheap_poll_ms_ = now;
  return !poll_key().empty();
}

void Console::beep() {
  present();
  terminal_.beep();
}

void Console::tone(double hertz, double ticks) {
  present();
  terminal_.tone(hertz, ticks);
}

void Console::error_signal() {
  tone(1000, 2);
  tone(800, 2);
}

void Console::delay(double seconds) {
  present();
  terminal_.sleep_ms(static_cast<int>(std::lround(seconds * 1000)));
}

}  // namespace recordia
