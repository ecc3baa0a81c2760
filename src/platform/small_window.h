// What the terminal shows while its window is smaller than the screen: the window's size, the
// size the program needs and what to do, as lines that fit the window's width.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace recordia {

// True when a window of columns x rows cannot show the whole 80 x 25 screen.
bool window_too_small(int columns, int rows);

// "The window is 70 x 20; RECORDIA-PRO needs 80 x 25. Enlarge the window, or press Ctrl-C to
// quit." with the window's columns and rows.
std::string small_window_message(int columns, int rows);

// The text broken into lines of at most width characters (at least 1) at the blanks between
// its words; a word longer than a line is cut into pieces of the width. At most max_lines
// lines (at least 1); what does not fit is left out.
std::vector<std::string> wrap_words(std::string_view text, int width, int max_lines);

}  // namespace recordia
