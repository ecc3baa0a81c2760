// What every screen uses: the colour pairs, the block box of the menus and the menus' key
// lookup, drawn on the screen model of a scripted terminal.
#include <gtest/gtest.h>

#include "core/app.h"
#include "core/block_box.h"
#include "core/colours.h"
#include "core/menu.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_terminal.h"

namespace recordia {
namespace {

// The members are built in the order they are declared, and each one must follow those it is built
// on: the console after the terminal, the printer after the sink, and the app last.
class CoreTest : public ::testing::Test {
 protected:
  // The three pairs differ in their foregrounds, and the frame also in its background, so a pair
  // taken from the wrong setting shows in the cell.
  CoreTest() {
    app.state.normal_colours = {7, 1};
    app.state.highlight_colours = {14, 1};
    app.state.frame_colours = {11, 4};
  }
  const Cell& cell(int r, int c) const { return console.screen().cell(r, c); }

  ScriptedTerminal terminal;
  Console console{terminal};
  MemoryPrinterSink sink;
  PrinterPort printer{sink};
  MemoryFileSystem fs;
  App app{console, printer, fs};
};

TEST_F(CoreTest, EachColourPairComesFromTheSettings) {
  struct Case {
    Colours colours;
    Attribute expected;
  };
  // Reverse swaps the normal pair, 7 on 1 becoming 1 on 7. HighlightOnFrame puts the highlight
  // foreground on the frame's foreground as background, reduced to the range 0 to 7: 11 % 8 = 3.
  const Case cases[] = {
      {Colours::Normal, {7, 1, false}},
      {Colours::Highlight, {14, 1, false}},
      {Colours::Frame, {11, 4, false}},
      {Colours::Reverse, {1, 7, false}},
      {Colours::HighlightOnFrame, {14, 11 % 8, false}},
  };
  // Every round draws on the same cell, so the colours of the round before must be replaced.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.colours));
    const ScreenText text[] = {{3, 5, c.colours, "X"}};
    draw_texts(app, text);
    EXPECT_EQ(cell(3, 5).ch, 'X');
    EXPECT_EQ(cell(3, 5).attr, c.expected);
  }
}

TEST_F(CoreTest, ABlockBoxHasEdgesSidesAndAShadow) {
  draw_block_box(app, BlockBox{2, 5, 10, 20, 4});
  const Attribute frame{11, 4, false};
  const Attribute shadow{14, 1, false};
  struct Case {
    int row, column;
    unsigned char ch;
    Attribute attr;
  };
  const Case cases[] = {
      {2, 11, 223, frame}, {2, 19, 223, frame},   // top edge: upper half blocks
      {5, 11, 220, frame}, {5, 19, 220, frame},   // bottom edge: lower half blocks
      {2, 10, 219, frame}, {5, 20, 219, frame},   // sides: full blocks
      {3, 9, 219, shadow}, {5, 9, 219, shadow},   // the shadow left of the box
      {6, 9, 223, shadow}, {6, 12, 223, shadow},  // and under it, 4 long
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
    EXPECT_EQ(cell(c.row, c.column).ch, c.ch);
    EXPECT_EQ(cell(c.row, c.column).attr, c.attr);
  }
  EXPECT_NE(cell(6, 13).ch, 223) << "the shadow under the box is 4 blocks long";
  EXPECT_NE(cell(2, 9).ch, 219) << "the shadow starts on the row under the top";
}

TEST(MenuTest, AKeyChoosesAnItemByItsDigitOrLetterInAnyCase) {
  // A letter of '\0' means that the item has a digit only. The empty key below must not match it.
  static constexpr MenuItem kItems[] = {
      {5, '1', 'A', "1) Add", nullptr},
      {6, '2', '\0', "2) Search", nullptr},
  };
  struct Case {
    const char* key;
    const MenuItem* expected;
  };
  const Case cases[] = {
      {"1", &kItems[0]}, {"A", &kItems[0]}, {"a", &kItems[0]}, {"2", &kItems[1]},
      {"3", nullptr},    {"", nullptr},     {"12", nullptr},
  };
  // Pointers are compared, so the result must be the very element of the table, not an equal copy.
  // The key 12 finds nothing, though it begins with the digit of an item.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(find_menu_item(kItems, c.key), c.expected);
  }
}

}  // namespace
}  // namespace recordia
