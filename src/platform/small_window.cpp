/*
 * Tells whether a window is too small for the screen and makes the text that says so. The message
 * is one unbroken string; wrap_words cuts a text to a given width and number of lines.
 */
#include "platform/small_window.h"

#include <algorithm>

#include "platform/screen.h"

namespace recordia {

bool window_too_small(int columns, int rows) {
  return columns < kScreenColumns || rows < kScreenRows;
}

std::string small_window_message(int columns, int rows) {
  return "The window is " + std::to_string(columns) + " x " + std::to_string(rows) +
         "; RECORDIA-PRO needs " + std::to_string(kScreenColumns) + " x " +
         std::to_string(kScreenRows) + ". Enlarge the window, or press Ctrl-C to quit.";
}

std::vector<std::string> wrap_words(std::string_view text, int width, int max_lines) {
  const std::size_t line_width = static_cast<std::size_t>(std::max(width, 1));
  const std::size_t most = static_cast<std::size_t>(std::max(max_lines, 1));
  std::vector<std::string> lines;
  std::string line;
  auto end_line = [&] {
    // A moved-from string has no certain content, hence the clear that follows.
    if (!line.empty()) lines.push_back(std::move(line));
    line.clear();
  };
  std::size_t at = 0;
  while (at < text.size() && lines.size() < most) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(at, end - at);
    at = end;
    // The 1 is the blank between words: at width 10, "The" and "window" just fit.
    if (!line.empty() && line.size() + 1 + word.size() > line_width) end_line();
    if (!line.empty()) line += ' ';
    // A word wider than a line fills lines of its own.
    while (line.size() + word.size() > line_width && lines.size() < most) {
      // The line is empty here, since a word that did not fit has ended it: 12 characters at width
      // 5 give 5, 5 and 2.
      const std::size_t room = line_width - line.size();
      line += word.substr(0, room);
      word.remove_prefix(room);
      end_line();
    }
    line += word;
  }
  if (lines.size() < most) end_line();
  return lines;
}

}  // namespace recordia
