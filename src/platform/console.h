// The console operations every screen of the system uses: clearing, colours, the cursor,
// writing text and numbers, reading a cell back, reading keys, sounds and delays. They act on
// the screen model; the terminal shows it whenever the program waits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/screen.h"
#include "platform/terminal.h"

namespace recordia {

// The foreground number that shows a colour blinking.
constexpr int blinking(int foreground) { return foreground + 16; }

class Console {
 public:
  explicit Console(Terminal& terminal);

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Terminal& terminal() { return terminal_; }

  // Fills the screen with blanks in the current colours; the cursor goes to (1, 1).
  void clear_screen();
  // Foreground 0-31 (16-31: colour minus 16, blinking; see blinking()), background 0-15 (low
  // three bits shown).
  void set_colour(int foreground, int background);
  int foreground() const { return foreground_; }
  int background() const { return background_; }

  void locate(int row, int column);
  void show_cursor(bool visible);
  void set_cursor_shape(int start, int end);
  int cursor_row() const { return screen_.cursor().row; }
  // The cursor column; 81 right after a character was written in column 80.
  int cursor_column() const { return screen_.cursor().column; }

  // Writes bytes at the cursor in the current colours and advances it, wrapping at column 80.
  void write(std::string_view text);
  // write() at (row, column).
  void write_at(int row, int column, std::string_view text);
  // Writes count copies of one byte.
  void write_repeated(int row, int column, std::uint8_t ch, int count);
  // Cursor to column 1 of the next row; the screen scrolls up below row 25.
  void new_line();
  // Writes blanks up to column n (after a new line when the cursor is already right of it).
  void tab_to(int column);
  // Writes a number in the number form; it starts on the next row when it would not fit.
  void write_number(double value);
  // The character shown at (row, column).
  std::uint8_t read_char(int row, int column) const;

  // Keys. poll_key returns at once (empty when no key waits); wait_key blocks for a whole
  // key text; wait_key_for gives up after timeout_ms on the monotonic clock; wait_one_char
  // returns one character at a time, an extended key as NUL and then its scan code. A scan
  // code left by wait_one_char is what the next read of any kind returns, as one character.
  std::string poll_key();
  std::string wait_key();
  std::optional<std::string> wait_key_for(int timeout_ms);
  char wait_one_char();
  // The stop test of long runs: true when a key was pressed, which is then used up. Looks
  // at the keyboard at most every few milliseconds, so that it is cheap to call per record.
  bool key_pressed_cheap();

  void beep();
  void tone(double hertz, double ticks);
  // The system's error signal: 1000 Hz then 800 Hz, 2 clock ticks each.
  void error_signal();
  void delay(double seconds);

  // Shows the screen model now (the console also does it before every wait).
  void present();

 private:
  void put(std::uint8_t ch);
  // The scan code left by wait_one_char, as a one-character key text, if any.
  std::optional<std::string> take_pending_scan_code();
  void scroll_up();

  Terminal& terminal_;
  Screen screen_;
  int foreground_ = 15;
  int background_ = 0;
  std::optional<char> pending_scan_code_;
  std::int64_t last_cheap_poll_ms_ = -1000;
  std::int64_t last_present_ms_ = -1000;
};

}  // namespace recordia
