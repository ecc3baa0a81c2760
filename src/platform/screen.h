// The screen model: 25 rows by 80 columns of code page 437 cells with colours, and a cursor.
// It does no I/O; a terminal backend shows it. Rows and columns are numbered from 1.
#pragma once

#include <array>
#include <cstdint>

namespace recordia {

constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;

// A cell's attribute: foreground 0-15, blink, background 0-7.
struct Attribute {
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  bool blink = false;
  bool operator==(const Attribute&) const = default;
};

struct Cell {
  std::uint8_t ch = ' ';
  Attribute attr;
  bool operator==(const Cell&) const = default;
};

// Cursor shape as start and end scan line: 6-7 underline, 3-7 insert, 0-7 block.
struct CursorShape {
  int start = 6;
  int end = 7;
  bool operator==(const CursorShape&) const = default;
};

struct Cursor {
  int row = 1;
  int column = 1;
  bool visible = false;
  CursorShape shape;
};

class Screen {
 public:
  Screen();

  // The cell at (row, column); both must lie on the screen.
  const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }
  Cell& cell(int row, int column) { return cells_[index(row, column)]; }

  Cursor& cursor() { return cursor_; }
  const Cursor& cursor() const { return cursor_; }

  // Counts every change, so a backend can tell whether it must draw again.
  std::uint64_t generation() const { return generation_; }
  void touch() { ++generation_; }

 private:
  static int index(int row, int column) { return (row - 1) * kScreenColumns + (column - 1); }
  std::array<Cell, kScreenRows * kScreenColumns> cells_{};
  Cursor cursor_;
  std::uint64_t generation_ = 0;
};

}  // namespace recordia
