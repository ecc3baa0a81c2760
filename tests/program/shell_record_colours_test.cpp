// Which colour pair every part of the shell, file and record screens is drawn in, with the
// normal, highlight and frame pairs all different, including the colours a cleared screen
// takes from the colours in force.
#include <gtest/gtest.h>

#include "core/colours.h"
#include "data/field_names.h"
#include "program/record_fixture.h"
#include "record/company_lines.h"
#include "setup/field_name_screens.h"

namespace recordia::testing {
namespace {

constexpr Attribute kNormal{15, 1, false};
constexpr Attribute kHighlight{14, 4, false};
constexpr Attribute kFrame{3, 2, false};
constexpr Attribute kReverse{1, 7, false};            // 1 on 15, shown as 1 on 7
constexpr Attribute kHighlightOnFrame{14, 3, false};  // highlight foreground on frame foreground
constexpr Attribute kBlinkOnNormal{14, 1, true};  // highlight foreground + 16 on normal background
constexpr Attribute kBlinkOnHighlight{14, 4,
                                      true};  // highlight foreground + 16 on highlight background

// Rows and columns count from 1, so the corners of the screen are (1, 1) and (25, 80).
struct Expected {
  int row, column;
  Attribute attr;
};

class ShellRecordColoursTest : public RecordScreenTest {
 protected:
  void SetUp() override {
    start({{"ALPHA", "A2", "A3", "A4", "A5", "A6"}, {"BRAVO", "B2", "B3", "B4", "B5", "B6"}});
    // The pairs are assigned after start, so they replace whatever colours it left in the state.
    app.state.normal_colours = {15, 1};
    app.state.highlight_colours = {14, 4};
    app.state.frame_colours = {3, 2};
  }

  void expect(const char* screen, std::initializer_list<Expected> cells) const {
    for (const Expected& e : cells)
      EXPECT_EQ(cell(e.row, e.column).attr, e.attr)
          << screen << " (" << e.row << ", " << e.column << ")";
  }

  // Runs the keys from a fresh main-menu entry until they are used up.
  void keys(const std::string& typed) {
    terminal.type(typed);
    resume();
  }

  // Runs the field-name screens from the setup menu's colours (normal in force).
  void field_names(const std::string& typed) {
    terminal.type(typed);
    // The select screen is cleared in the colours in force, so they are set before each call.
    // Without this, the colours left by an earlier call would show in cell (1, 1).
    app.console.set_colour(15, 1);
    // Running out of keys throws ScriptEnded out of the screen that is waiting, which leaves that
    // screen to be examined. A normal return means the keys led out of the screens.
    try {
      select_field_names(app);
    } catch (const ScriptEnded&) {
    }
  }
};

TEST_F(ShellRecordColoursTest, MainMenu) {
  keys("");
  expect("main menu",
         {{1, 3, kFrame},       {1, 79, kFrame},     {1, 2, kFrame},       {3, 80, kFrame},
          {3, 3, kFrame},       {2, 1, kHighlight},  {3, 1, kHighlight},   {4, 1, kHighlight},
          {4, 79, kHighlight},  {5, 27, kFrame},     {5, 26, kFrame},      {15, 54, kFrame},
          {15, 27, kFrame},     {6, 25, kHighlight}, {16, 53, kHighlight}, {2, 4, kNormal},
          {2, 10, kHighlight},  {2, 56, kNormal},    {2, 75, kHighlight},  {23, 2, kFrame},
          {23, 80, kFrame},     {23, 1, kHighlight}, {24, 1, kHighlight},  {25, 1, kNormal},
          {5, 59, kNormal},     {5, 64, kHighlight}, {5, 66, kNormal},     {5, 78, kHighlight},
          {6, 29, kHighlight},  {14, 30, kNormal},   {6, 32, kHighlight},  {6, 33, kNormal},
          {14, 32, kHighlight}, {20, 40, kNormal},   {25, 80, kNormal}});
}

TEST_F(ShellRecordColoursTest, FileNamePromptAndFileList) {
  write("OLDFILE", "");
  keys("3");
  expect("first prompt", {{1, 1, kNormal}, {25, 1, kNormal}, {12, 40, kNormal}});
  keys("3\r");
  // The list screen is cleared in the frame colours.
  expect("file list", {{1, 1, kFrame},
                       {1, 79, kFrame},
                       {2, 1, kNormal},
                       {3, 1, kNormal},
                       {4, 1, kFrame},
                       {5, 1, kHighlight},
                       {5, 53, kHighlight},
                       {20, 40, kFrame}});
}

TEST_F(ShellRecordColoursTest, RecordScreenAndEditPass) {
  keys("1");
  expect("record screen",
         {{2, 1, kFrame},
          {2, 80, kFrame},
          {3, 13, kFrame},
          {3, 14, kFrame},
          {3, 67, kFrame},
          {4, 13, kFrame},
          {10, 67, kFrame},
          {9, 14, kFrame},
          {11, 14, kFrame},
          {3, 46, kFrame},
          {11, 46, kFrame},
          {11, 15, kHighlight},
          {11, 64, kHighlight},
          {12, 45, kFrame},
          {12, 15, kFrame},
          {12, 64, kFrame},
          {13, 14, kHighlight},
          {13, 28, kNormal},
          {13, 42, kHighlight},
          {13, 61, kNormal},
          {3, 57, kHighlight},
          {3, 58, kHighlight},
          {3, 64, kHighlight},
          {4, 69, kHighlight},
          {8, 77, kHighlight},
          {9, 64, kHighlight},
          {10, 69, kHighlight},
          {3, 15, kHighlight},
          {9, 15, kHighlight},
          {4, 12, kNormal},
          {10, 12, kNormal},
          {4, 1, kReverse},
          {10, 9, kReverse},
          {4, 11, kHighlight},
          {10, 11, kHighlight},
          {1, 56, kNormal},
          {1, 75, kHighlight},
          {1, 33, kNormal},
          {1, 44, kHighlight},
          {1, 2, kNormal},
          {1, 8, kHighlight},
          {4, 16, kNormal},
          {1, 1, kNormal},
          {12, 70, kNormal},
          // the edit pass: the prompt row in the highlight colours, the rows below normal
          {21, 1, kHighlight},
          {21, 19, kHighlight},
          {21, 79, kHighlight},
          {22, 1, kNormal},
          {25, 79, kNormal}});
  // The editor help box.
  keys("1" + key(scan::kF1));
  expect("editor help", {{14, 1, kFrame},
                         {14, 38, kFrame},
                         {14, 39, kHighlight},
                         {14, 43, kFrame},
                         {14, 80, kFrame},
                         {15, 1, kFrame},
                         {19, 80, kFrame},
                         {20, 1, kFrame},
                         {20, 80, kFrame},
                         {15, 3, kNormal},
                         {19, 3, kNormal}});
  keys("1" + key(scan::kF1) + " ");
  expect("after the help", {{14, 1, kNormal}, {20, 80, kNormal}, {17, 40, kNormal}});
}

TEST_F(ShellRecordColoursTest, AddModeCommandWaitAndPrintLegend) {
  keys("1" + enter(6));
  expect("add-mode wait, unsaved", {{18, 1, kNormal},
                                    {18, 2, kHighlight},
                                    {18, 4, kHighlight},
                                    {18, 5, kNormal},
                                    {20, 2, kHighlight},
                                    {22, 2, kHighlight},
                                    {24, 1, kNormal},
                                    {24, 2, kBlinkOnNormal},
                                    {24, 3, kNormal},
                                    {15, 43, kHighlightOnFrame},
                                    {19, 79, kHighlightOnFrame},
                                    {20, 43, kReverse},
                                    {24, 79, kReverse},
                                    {15, 21, kReverse},
                                    {24, 42, kReverse},
                                    {23, 66, kHighlightOnFrame},
                                    {23, 74, kHighlightOnFrame},
                                    {23, 75, kReverse},
                                    {23, 65, kReverse}});
  keys("1" + enter(6) + "S");
  expect("add-mode wait, saved",
         {{24, 1, kNormal}, {24, 2, kHighlight}, {24, 15, kNormal}, {20, 2, kHighlight}});
}

TEST_F(ShellRecordColoursTest, DisplayModeQuestionLegendsAndSavePrompt) {
  app.state.replace_verify_flag = true;
  terminal.type("X");
  show(1);
  expect("display wait", {{16, 1, kBlinkOnHighlight},
                          {16, 15, kBlinkOnHighlight},
                          {18, 1, kNormal},
                          {18, 2, kHighlight},
                          {20, 3, kHighlight},
                          {20, 4, kNormal},
                          {22, 2, kHighlight},
                          {24, 1, kNormal},
                          {24, 2, kHighlight},
                          {24, 6, kHighlight},
                          {24, 7, kNormal},
                          {15, 43, kHighlightOnFrame}});
  terminal.type("X ");
  show(1);
  expect("searching", {{16, 1, kBlinkOnNormal}, {16, 12, kBlinkOnNormal}});

  app.state.replace_verify_flag = false;
  terminal.type("E" + enter(6));
  show(2);
  expect("save prompt", {{20, 1, kNormal},
                         {20, 2, kBlinkOnHighlight},
                         {20, 3, kNormal},
                         {22, 2, kHighlight},
                         {22, 1, kNormal},
                         {20, 43, kReverse}});
}

TEST_F(ShellRecordColoursTest, SwapBoxAndDisplayedRecordHelp) {
  terminal.type(key(scan::kAltS));
  show(1);
  expect("swap box", {{15, 32, kHighlight},
                      {15, 33, kHighlight},
                      {15, 35, kHighlight},
                      {15, 47, kHighlight},
                      {16, 32, kHighlight},
                      {16, 33, kHighlight},
                      {16, 34, kHighlight},
                      {17, 40, kHighlight},
                      {18, 32, kHighlight},
                      {18, 47, kHighlight}});
  terminal.type(key(scan::kAltS) + "1");
  show(1);
  expect("swap box, first digit", {{16, 45, kHighlight}, {17, 34, kHighlight}});
  terminal.type(key(scan::kAltS) + "12");
  show(1);
  // The record screen drawn again after the swap is cleared in the normal colours.
  expect("after the swap", {{14, 40, kNormal}, {1, 1, kNormal}});

  terminal.type(key(scan::kF1));
  show(1);
  expect("displayed-record help", {{15, 1, kHighlightOnFrame},
                                   {15, 80, kHighlightOnFrame},
                                   {16, 80, kHighlightOnFrame},
                                   {17, 1, kReverse},
                                   {20, 1, kReverse},
                                   {23, 80, kReverse},
                                   {24, 1, kReverse},
                                   {24, 32, kReverse},
                                   {24, 33, kHighlightOnFrame},
                                   {24, 47, kHighlightOnFrame},
                                   {24, 48, kReverse}});
  terminal.type(key(scan::kF1) + " ");
  show(1);
  expect("after the help", {{15, 1, kNormal},
                            {16, 10, kNormal},
                            {18, 1, kNormal},
                            {18, 2, kHighlight},
                            {20, 2, kHighlight},
                            {22, 2, kHighlight},
                            {24, 1, kNormal},
                            {15, 43, kHighlightOnFrame},
                            {24, 21, kReverse}});
}

// The "SELECT FIELD NAMES" screen leaves the highlight colours of its digits in force: the
// sub-set viewer and the name entry are cleared and written in them.
TEST_F(ShellRecordColoursTest, FieldNameScreens) {
  field_names("x");
  expect("select screen", {{1, 1, kNormal},
                           {9, 31, kNormal},
                           {10, 20, kNormal},
                           {11, 20, kHighlight},
                           {11, 21, kNormal},
                           {12, 20, kHighlight},
                           {12, 21, kNormal},
                           {13, 59, kNormal}});
  field_names("1");
  expect("sub-set viewer", {{1, 1, kHighlight},
                            {25, 18, kHighlight},
                            {25, 25, kHighlight},
                            {25, 42, kHighlight},
                            {25, 61, kHighlight},
                            {10, 37, kHighlight},
                            {11, 37, kHighlight},
                            {12, 36, kHighlight},
                            {17, 44, kHighlight}});
  field_names("1v");
  expect("sub-set viewer, next", {{10, 1, kHighlight}, {10, 78, kHighlight}, {12, 36, kHighlight}});
  field_names("1\x1b");
  expect("select screen again", {{1, 1, kHighlight}, {9, 31, kNormal}, {11, 20, kHighlight}});
  field_names("\x1b");
  EXPECT_EQ(console.foreground(), 15) << "Esc back to the setup menu restores the normal colours";
  EXPECT_EQ(console.background(), 1);
  field_names("2AB");
  expect("name entry", {{1, 1, kHighlight},
                        {1, 46, kHighlight},
                        {2, 46, kHighlight},
                        {2, 47, kHighlight},
                        {14, 1, kHighlight},
                        {15, 1, kHighlight},
                        {16, 1, kHighlight},
                        {25, 80, kHighlight}});
}

TEST_F(ShellRecordColoursTest, CompanyLineScreens) {
  app.state.company_line_1 = "ACME";
  app.state.company_line_2 = "1 MAIN ST";
  app.state.company_line_3 = "TOWN";
  set_normal_colours(app);
  auto screens = [&](const std::string& typed) {
    terminal.type(typed);
    try {
      company_line_screens(app);
    } catch (const ScriptEnded&) {
    }
  };
  screens("");
  expect("company name", {{1, 1, kHighlight},
                          {5, 1, kHighlight},
                          {6, 1, kFrame},
                          {6, 80, kFrame},
                          {7, 1, kNormal},
                          {8, 10, kHighlight},
                          {8, 11, kHighlight},
                          {10, 1, kNormal},
                          {12, 1, kNormal},
                          {13, 1, kHighlight},
                          {13, 15, kHighlight},
                          {13, 16, kNormal},
                          {13, 17, kHighlight},
                          {13, 32, kNormal},
                          {13, 33, kHighlight},
                          {13, 34, kHighlight},
                          {14, 1, kNormal},
                          {20, 40, kNormal}});
  screens("\r");
  expect("company address",
         {{1, 1, kHighlight},   {2, 1, kFrame},      {2, 47, kFrame},      {2, 48, kNormal},
          {4, 1, kNormal},      {5, 10, kHighlight}, {5, 11, kHighlight},  {7, 1, kNormal},
          {8, 10, kHighlight},  {8, 11, kHighlight}, {10, 1, kNormal},     {17, 1, kNormal},
          {19, 1, kHighlight},  {19, 16, kNormal},   {19, 32, kNormal},    {19, 35, kHighlight},
          {19, 45, kHighlight}, {22, 1, kHighlight}, {22, 45, kHighlight}, {22, 16, kNormal},
          {20, 1, kNormal},     {23, 1, kNormal},    {24, 40, kNormal}});
}

}  // namespace
}  // namespace recordia::testing
