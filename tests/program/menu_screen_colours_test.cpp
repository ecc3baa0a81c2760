// The colour pairs of the help boxes, the search menus and prompts, the sort and listing screens
// and the setup menu, in a scheme where normal, highlight and frame colours all differ: each
// screen is reached by its keys from the main menu and the named cells are checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_text.h"
#include "support/program_fixture.h"

namespace recordia::testing {
namespace {

// The colour a cell must have: normal, highlight, frame, normal reversed, or normal blinking. The
// attribute behind each one is in expected().
enum Kind { N, H, F, R, BN };

// One cell to check. Rows and columns count from 1, so the last cell of the screen is 25, 80.
struct Spot {
  int row, column;
  Kind kind;
};

struct Text {
  int row, column;
  std::string text;
};

struct Screen {
  std::string keys;  // typed at the main menu; the screen is the one waiting at their end
  std::vector<Spot> spots;
  // The default lets an entry leave the texts out when its colours are enough to check.
  std::vector<Text> texts = {};  // that show which screen it is
};

class MenuScreenColoursTest : public ProgramTest {
 protected:
  // Three records give the search, sort and listing screens something to work on. The first field
  // of record 1 is 6 + 42 + 2 = 50 characters long, with 12 at its right end; that number is the
  // field 1 total expected after the keys 216. The program is started here once, and the screens
  // of a test then share its state.
  MenuScreenColoursTest() {
    make_data_file("CARDS", {{"card 1" + std::string(42, ' ') + "12", "", "", "", "", ""},
                             {"card 2", "", "", "", "", ""},
                             {"card 3", "", "", "", "", ""}});
    run("CARDS");
  }

  static Attribute expected(Kind kind) {
    switch (kind) {
      case N:
        return {15, 1, false};
      case H:
        return {14, 4, false};
      case F:
        return {3, 2, false};
      case R:
        return {1, 7, false};  // the normal colours exchanged (backgrounds show 0 to 7)
      case BN:
        return {15, 1, true};
    }
    return {};
  }

  static std::string printable(const std::string& keys) {
    std::string out;
    for (char c : keys) {
      if (c >= 32 && c < 127)
        out += c;
      else
        out += "<" + std::to_string(static_cast<unsigned char>(c)) + ">";
    }
    return out;
  }

  // Goes through the screens in order within one running program. For each it sets the colours,
  // types the keys, lets the program run until it waits again, and then compares texts and cells.
  // The checks do not stop the test, so one run reports every wrong cell, labelled with its keys
  // and position.
  void check(const std::vector<Screen>& screens) {
    for (const Screen& screen : screens) {
      State& s = app.state;
      // The colours are set again before each screen and before resume(), so that what the keys
      // draw uses them, whatever the screen before did to the state. No scheme of the program has
      // to be chosen for this.
      s.normal_colours = {15, 1};
      s.highlight_colours = {14, 4};
      s.frame_colours = {3, 2};
      terminal.type(screen.keys);
      resume();
      const std::string keys = printable(screen.keys);
      for (const Text& t : screen.texts)
        EXPECT_EQ(text_at(t.row, t.column, static_cast<int>(t.text.size())), t.text) << keys;
      for (const Spot& spot : screen.spots)
        EXPECT_EQ(cell(spot.row, spot.column).attr, expected(spot.kind))
            << "keys " << keys << " at (" << spot.row << ", " << spot.column << ")";
    }
  }
};

const std::string kF1 = key(scan::kF1);
const std::string kEscape = "\x1B";

TEST_F(MenuScreenColoursTest, HelpBoxes) {
  check({
      {kF1, {{17, 1, F},  {17, 2, F},  {17, 38, H}, {17, 43, H}, {17, 44, F}, {17, 79, F},
             {18, 1, F},  {24, 79, F}, {25, 1, F},  {25, 79, F}, {18, 2, N},  {18, 3, H},
             {18, 12, H}, {18, 13, N}, {18, 38, H}, {18, 54, H}, {18, 55, N}, {19, 43, H},
             {19, 59, N}, {22, 60, N}, {23, 62, H}, {24, 78, H}, {24, 21, N}}},
      {kF1 + "x", {{17, 1, N}, {20, 40, N}, {25, 79, N}}, {{6, 29, "1) Add Record"}}},
      {"2" + kF1, {{17, 1, F}, {17, 38, H}, {18, 3, H}, {18, 18, H}, {18, 19, N}, {24, 3, N}}},
      // After the search help the pop-up is open again over the main menu.
      {"2" + kF1 + "x",
       {{6, 55, F}, {7, 56, H}, {7, 57, N}, {18, 53, H}, {20, 10, N}, {25, 1, N}},
       {{7, 56, "1) In-string search"}, {6, 29, "1) Add Record"}}},
      {"21" + kF1, {{17, 1, F}, {17, 38, H}, {18, 3, H}, {18, 19, N}, {19, 3, N}, {24, 22, H}}},
      {"21" + kF1 + "x",
       {{17, 1, N},
        {20, 5, N},
        {24, 70, N},
        {15, 16, F},
        {16, 14, H},
        {9, 18, H},
        {9, 19, N},
        {25, 35, N},
        {25, 36, H}},
       {{9, 18, "1) Search All Fields...Scan-Edit B) Backward"}}},
      {"22" + kF1 + "x",
       {{17, 1, N}, {15, 16, F}, {10, 18, H}, {10, 19, N}, {14, 36, H}},
       {{10, 18, "1) Search Left to Right-Scan/Edit"}}},
  });
}

TEST_F(MenuScreenColoursTest, SearchMenusAndPrompts) {
  check({
      {"2",
       {{6, 55, F},
        {6, 79, F},
        {6, 80, F},
        {17, 80, F},
        {17, 55, F},
        {16, 54, F},
        {17, 54, F},
        {16, 53, H},
        {17, 53, H},
        {18, 53, H},
        {18, 79, H},
        {7, 56, H},
        {7, 57, N},
        {16, 56, H},
        {16, 57, N}}},
      {"2" + kEscape, {{6, 55, N}, {18, 53, N}, {16, 54, N}, {18, 79, N}, {17, 80, N}}},
      {"21", {{1, 1, H},   {1, 44, H},  {1, 46, H},  {2, 1, N},   {24, 80, N}, {5, 16, F},
              {5, 15, F},  {15, 65, F}, {15, 16, F}, {6, 14, H},  {16, 14, H}, {16, 63, H},
              {6, 18, H},  {6, 19, N},  {9, 50, N},  {9, 51, H},  {9, 52, N},  {14, 18, H},
              {14, 64, N}, {25, 35, N}, {25, 36, H}, {25, 38, H}, {25, 39, N}}},
      {"211",
       {{2, 11, R},
        {2, 67, R},
        {3, 11, R},
        {3, 67, R},
        {23, 1, R},
        {23, 79, R},
        {9, 18, R},
        {9, 50, R},
        {9, 51, H},
        {17, 16, N},
        {19, 16, H},
        {19, 17, N}}},
      {"212", {{10, 18, R}, {10, 63, R}, {2, 11, N}}},
      {"211smith\r",
       {{2, 11, N}, {23, 1, N}, {17, 1, N}, {17, 16, N}, {19, 16, H}},
       {{17, 16, "Enter SECOND search name"}}},
      {"211zzz\r\r",
       {{1, 1, N}, {12, 24, N}, {23, 35, N}},
       {{12, 24, "Record not found...Press any key"}}},
      // The field-1 total of the end screen in the reverse colours.
      {"216\r", {{1, 1, N}, {12, 24, N}, {23, 35, R}, {23, 38, R}}, {{23, 35, " 12 "}}},
      {"22",
       {{10, 18, H}, {10, 19, N}, {13, 18, H}, {14, 35, N}, {14, 36, H}, {14, 38, H}, {14, 39, N}}},
      {"222",
       {{11, 2, F}, {11, 23, F}, {12, 2, F},  {19, 23, F}, {20, 2, F},  {20, 23, F}, {13, 1, H},
        {20, 1, H}, {21, 1, H},  {21, 21, H}, {12, 3, N},  {12, 22, N}, {12, 4, H},  {12, 5, N},
        {18, 4, H}, {19, 10, N}, {19, 11, H}, {19, 13, H}, {19, 14, N}, {11, 24, R}, {11, 63, R}}},
      {"2224", {{15, 4, R}, {15, 21, R}, {15, 22, N}, {23, 1, N}}},
      {"222a", {{18, 4, R}, {18, 16, R}, {23, 1, N}}},
      {"222" + kEscape,
       {{11, 1, N},
        {21, 1, N},
        {21, 23, N},
        {5, 15, F},
        {10, 14, H},
        {10, 18, H},
        {11, 18, H},
        {11, 19, N}}},
      {"23", {{13, 18, R}, {13, 62, R}, {17, 16, N}, {19, 16, H}, {9, 18, H}}},
  });
}

TEST_F(MenuScreenColoursTest, SortAndListingScreens) {
  check({
      {"6",
       {{1, 1, H},
        {1, 16, H},
        {1, 50, H},
        {2, 1, N},
        {3, 1, H},
        {3, 77, H},
        {4, 1, N},
        {5, 1, N},
        {16, 1, N},
        {17, 1, N},
        {18, 1, H},
        {18, 77, H},
        {19, 1, H},
        {19, 52, H},
        {25, 1, N}}},
      {"64\r",
       {{1, 1, H}, {2, 1, N}, {5, 1, N}, {19, 1, H}, {25, 1, N}},
       {{1, 1, "CURRENT SORT #="}}},
      {"24", {{1, 1, H},   {1, 15, H},  {1, 16, H},  {2, 1, N},   {9, 19, F},  {9, 62, F},
              {16, 19, F}, {9, 18, F},  {16, 63, F}, {10, 17, H}, {16, 17, H}, {17, 17, H},
              {17, 62, H}, {10, 20, H}, {10, 21, N}, {15, 20, H}, {15, 21, N}, {18, 20, N},
              {18, 37, H}, {18, 38, N}, {18, 44, H}, {18, 45, N}, {25, 1, N}}},
      {"261",
       {{1, 1, H},
        {1, 15, H},
        {1, 60, H},
        {1, 72, H},
        {2, 1, N},
        {9, 19, F},
        {10, 17, H},
        {10, 20, H},
        {10, 21, N},
        {11, 20, H},
        {11, 21, N},
        {25, 1, N}}},
      {"26123", {{12, 20, N}, {12, 57, N}, {13, 20, N}, {13, 56, N}, {14, 20, N}}},
      {"261234", {{14, 56, N}, {25, 1, H}, {25, 13, H}, {25, 14, N}}, {{25, 1, "Enter Title: "}}},
      {"261234"
       "Title\r",
       {{25, 1, N}, {20, 20, N}}},
      {"241", {{20, 20, N}, {20, 59, N}}},
      {"241"
       "99\r",
       {{3, 5, BN}, {3, 73, BN}, {5, 18, N}, {20, 20, N}}},
      {"241"
       "\r"
       "99\r",
       {{3, 10, BN}, {5, 18, N}, {21, 20, N}}},
      {"241"
       "\r\r",
       {{15, 20, BN}, {15, 56, BN}},
       {{15, 20, "Make printer ready then press any key"}}},
      {"261234"
       "T\r"
       "\r\r",
       {{15, 20, BN}, {15, 60, BN}},
       {{15, 20, "Set printer to 15 or 17 cpi & press a key"}}},
      {"27", {{1, 1, N}, {2, 1, N}, {25, 80, N}}},
      {"27"
       "\r\r",
       {{1, 1, N}, {3, 1, N}, {5, 1, N}}},
  });
}

TEST_F(MenuScreenColoursTest, SetupMenuAndItsScreens) {
  app.state.auto_record_number_flag = 1;
  app.state.auto_date_flag = 0;
  app.state.field_1_limit_flag = 0;
  // Only the digits of the options in force are highlighted: 3 (number on) and 6 (date off).
  const std::vector<Spot> menu = {{1, 1, N},   {10, 14, F}, {10, 64, F}, {19, 14, F}, {19, 64, F},
                                  {11, 22, N}, {11, 23, N}, {12, 22, N}, {13, 22, H}, {14, 22, N},
                                  {15, 22, N}, {16, 22, H}, {17, 64, H}, {17, 65, H}, {17, 63, N},
                                  {18, 22, N}, {20, 1, N},  {22, 1, N},  {25, 80, N}};
  const std::vector<Text> menu_text = {{11, 22, "1) Set up special labels"}};
  check({
      {"4", menu, menu_text},
      {"4x", menu, menu_text},
      {"43", menu, menu_text},
      {"42" + kEscape, menu, menu_text},
      {"47", {{1, 1, N}, {2, 1, N}, {3, 1, N}, {25, 80, N}}},
      {"47" + kEscape, menu, menu_text},
      {"41", {{7, 1, N}, {25, 80, N}}},
      {"41y" + kEscape, {{7, 1, N}, {25, 80, N}}, {{1, 1, "SELECT COLOR OR NO COLOR"}}},
      {"41n", {{8, 1, N}, {25, 80, N}}},
      {"41n\r\r", {{1, 1, N}, {3, 1, N}, {25, 80, N}}},
      {"41n\r\r\r", {{6, 1, N}, {5, 1, N}, {25, 80, N}}, {{4, 1, "Currently set to"}}},
      {key(scan::kShiftF1), {{2, 2, N}, {25, 1, N}, {25, 80, N}}, {{1, 20, " LABEL SETUP "}}},
  });
}

}  // namespace
}  // namespace recordia::testing
