// Minimal placeholder backend; the full backend replaces this file.
#include "shell/console/curses_terminal.h"

#include <ncursesw/curses.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace recordia {

struct CursesTerminal::Impl {};

// raw() hands Ctrl-C and similar keys to the program as bytes instead of signals, and noecho()
// keeps typed keys off the screen.
CursesTerminal::CursesTerminal() : impl_(std::make_unique<Impl>()) {
  initscr();
  raw();
  noecho();
  keypad(stdscr, FALSE);
}

CursesTerminal::~CursesTerminal() { endwin(); }

void CursesTerminal::present(const Screen& screen) {
  // Screen cells count from 1 and curses from 0, so cell (1, 1) is drawn at (0, 0); the cursor is
  // shifted the same way.
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenColumns; ++c) {
      unsigned char ch = screen.cell(r, c).ch;
      // Codes outside 32 to 126 are drawn as blanks, so each cell still overwrites what stood
      // there before.
      mvaddch(r - 1, c - 1, ch >= 32 && ch < 127 ? ch : ' ');
    }
  move(screen.cursor().row - 1, screen.cursor().column - 1);
  refresh();
}

std::optional<std::string> CursesTerminal::read_key(int timeout_ms) {
  // In curses a negative timeout blocks, 0 polls and a positive value waits that many
  // milliseconds.
  timeout(timeout_ms);
  int ch = getch();
  if (ch == ERR) return std::nullopt;
  // DEL becomes backspace (8) and line feed becomes carriage return (13), so callers test one code
  // for each key.
  if (ch == 127) ch = 8;
  if (ch == 10) ch = 13;
  return std::string(1, static_cast<char>(ch));
}

void CursesTerminal::beep() { ::beep(); }
void CursesTerminal::tone(double, double) { ::beep(); }
void CursesTerminal::sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The steady clock ignores changes of the system time, so only differences between two results
// mean anything.
std::int64_t CursesTerminal::monotonic_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string CursesTerminal::today() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%m-%d-%Y", &tm);
  return buf;
}

double CursesTerminal::seconds_since_midnight() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec;
}

void CursesTerminal::suspend() { endwin(); }
// After endwin(), a refresh() puts the terminal back into curses mode and repaints it.
void CursesTerminal::resume() { refresh(); }

}  // namespace recordia
