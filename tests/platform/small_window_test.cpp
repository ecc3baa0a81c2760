#include "platform/small_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace recordia {
namespace {

// Falling short in one dimension is enough, so 80 x 24 and 79 x 25 are both small while exactly 80
// x 25 passes.
TEST(SmallWindowTest, OnlyAWindowOfAtLeast80By25IsLargeEnough) {
  struct {
    int columns, rows;
    bool small;
  } cases[] = {{80, 25, false}, {132, 50, false}, {80, 24, true}, {79, 25, true}, {70, 20, true}};
  for (const auto& c : cases)
    EXPECT_EQ(window_too_small(c.columns, c.rows), c.small) << c.columns << " x " << c.rows;
}

TEST(SmallWindowTest, TheMessageGivesTheWindowsSizeAndWhatToDo) {
  EXPECT_EQ(small_window_message(80, 24),
            "The window is 80 x 24; RECORDIA-PRO needs 80 x 25. Enlarge the window, or press "
            "Ctrl-C to quit.");
  EXPECT_EQ(small_window_message(7, 3).substr(0, 21), "The window is 7 x 3; ");
}

TEST(SmallWindowTest, WrapsAtBlanksToTheWidthAndCutsWhatDoesNotFit) {
  using Lines = std::vector<std::string>;
  struct {
    const char* text;
    int width, max_lines;
    Lines lines;
  } cases[] = {
      {"one two three", 80, 5, {"one two three"}},
      {"one two three", 7, 5, {"one two", "three"}},
      {"one two three", 3, 5, {"one", "two", "thr", "ee"}},  // a word wider than a line
      {"one  two   three", 8, 5, {"one two", "three"}},      // runs of blanks are one break
      {"one two three", 3, 2, {"one", "two"}},               // no more lines than the window has
      {"abcdefgh", 3, 2, {"abc", "def"}},
      {"ab cdefgh", 4, 5, {"ab", "cdef", "gh"}},
      {"", 10, 3, {}},
      {"x", 0, 0, {"x"}},  // a width and a height of at least one
  };
  for (const auto& c : cases)
    EXPECT_EQ(wrap_words(c.text, c.width, c.max_lines), c.lines)
        << '"' << c.text << "\" at " << c.width << " x " << c.max_lines;
  for (const std::string& line : wrap_words(small_window_message(70, 20), 70, 20))
    EXPECT_LE(line.size(), 70u) << line;
}

}  // namespace
}  // namespace recordia
