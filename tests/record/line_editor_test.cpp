// The line editor over a scripted terminal: a table of starting lines and keys, and the text,
// cursor column and insert mode they leave.
#include "record/line_editor.h"

#include <gtest/gtest.h>

#include "core/app.h"
#include "platform/jumps.h"
#include "platform/key_text.h"
#include "platform/printer_port.h"
#include "testing/scripted_terminal.h"

namespace recordia {
namespace {

// The tables below write editing keys through this shorthand so that they can be joined with plain
// text in one key script.
std::string k(char scan_code) { return extended_key(scan_code); }
// A count of zero or less gives an empty script. With "\t" and 5 it gives five Tabs, which take
// the cursor from column 15 to 65 in steps of ten.
std::string repeat(const std::string& keys, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += keys;
  return out;
}
const std::string kEnterKey(1, kEnter);
// All fifty characters differ, so a shifted, lost or doubled one shows in the result. Inserting X
// at the start must push out the final t, while overtyping X must replace only the 0.
const std::string kFull = "0123456789ABCDEFGHIJabcdefghijKLMNOPQRSTklmnopqrst";  // 50
// What an untouched empty line returns: a mark character in the first column, then 49 blanks. The
// mark counts as text, so End stops at column 16, whereas after Alt-D the line is all blanks and
// End stays at 15.
const std::string kEmptyField = "\xFF" + std::string(49, ' ');

// One screen, keyboard and state for one edit.
struct Rig {
  // Draws a record-screen row (field number, frame) or a company-line row, with the text at
  // the start column, and puts the cursor there.
  void prepare(int row, int start, int limit, const std::string& text) {
    // Only record-screen rows start at column 15; a company line starts at column 1 and gets no
    // frame. The bars at columns 13 and 67 stand outside the text, which fills columns 15 to 64.
    if (start == 15) {
      console.write_at(row, 11, "1>");
      console.write_at(row, 13, "\xDB");
      console.write_at(row, 67, "\xDB");
    }
    console.write_at(row, start, text);
    // edit_line receives no position, so the cursor must already stand at the start of the text
    // when it is called. Placing it comes after all the drawing for that reason.
    console.locate(row, start);
    // The text holds limit - start - 1 characters: 66 - 15 - 1 = 50 for a full field, 56 - 15 - 1
    // = 40 for the shorter one and 36 - 1 - 1 = 34 for a company line. The cursor may rest one
    // column past the last character.
    app.state.input_column_limit = limit;
  }

  // Members are built in the order they are declared, and each of the later ones refers to earlier
  // ones: the console to the terminal, the printer to the sink, the app to both. Keep this order.
  ScriptedTerminal terminal;
  Console console{terminal};
  MemoryPrinterSink sink;
  PrinterPort printer{sink};
  App app{console, printer};
};

struct EditCase {
  const char* name;
  std::string start_text;
  int row, start, limit;
  std::string keys;
  std::string result;
  // Counted in screen columns from 1, not from the start of the text: 18 after ABC in a field that
  // starts at 15.
  int column;  // cursor column when the line ended
  bool insert_mode_after;
  int beeps;
};

TEST(LineEditorTest, KeysGiveTextCursorAndMode) {
  const std::string b50(50, 'B');
  const EditCase cases[] = {
      {"fifty characters fill the line", "", 4, 15, 66, std::string(50, 'A') + kEnterKey,
       std::string(50, 'A'), 65, false, 0},
      {"the 51st character is taken back", "", 4, 15, 66, std::string(51, 'A') + kEnterKey,
       std::string(50, 'A'), 65, false, 1},
      {"Right in column 65 beeps back", b50, 4, 15, 66,
       k(scan::kCtrlEnd) + k(scan::kRight) + kEnterKey, b50, 65, false, 1},
      {"End on a full line stops in column 65", b50, 4, 15, 66, k(scan::kEnd) + kEnterKey, b50, 65,
       false, 0},
      {"Tab from 55 goes to 65", "", 4, 15, 66, repeat("\t", 5) + kEnterKey, kEmptyField, 65, false,
       0},
      {"Tab from 56 does nothing", "", 4, 15, 66,
       repeat("\t", 4) + k(scan::kRight) + "\t" + kEnterKey, kEmptyField, 56, false, 0},
      {"Tab from 64 does nothing", "", 4, 15, 66,
       k(scan::kCtrlEnd) + k(scan::kLeft) + "\t" + kEnterKey, kEmptyField, 64, false, 0},
      {"Shift-Tab from 15 does nothing", "", 4, 15, 66, k(scan::kShiftTab) + kEnterKey, kEmptyField,
       15, false, 0},
      {"Shift-Tab from 16 goes to 15", "", 4, 15, 66,
       k(scan::kRight) + k(scan::kShiftTab) + kEnterKey, kEmptyField, 15, false, 0},
      {"Shift-Tab from 65 goes to 55", "", 4, 15, 66,
       k(scan::kCtrlEnd) + k(scan::kShiftTab) + kEnterKey, kEmptyField, 55, false, 0},
      {"End after ABC", "ABC", 4, 15, 66, k(scan::kEnd) + kEnterKey, "ABC" + std::string(47, ' '),
       18, false, 0},
      {"End on an empty line stops after the mark", "", 4, 15, 66, k(scan::kEnd) + kEnterKey,
       kEmptyField, 16, false, 0},
      {"End on a cleared line, then a key at column 15", "", 4, 15, 66,
       k(scan::kAltD) + k(scan::kEnd) + "Z" + kEnterKey, "Z" + std::string(49, ' '), 16, false, 0},
      {"Enter at once on an empty line", "", 4, 15, 66, kEnterKey, kEmptyField, 15, false, 0},
      {"Alt-D then Enter gives blanks", "HELLO", 4, 15, 66, k(scan::kAltD) + kEnterKey,
       std::string(50, ' '), 15, false, 0},
      {"insert at column 15 loses the 50th character", kFull, 4, 15, 66,
       k(scan::kIns) + "X" + kEnterKey, "X" + kFull.substr(0, 49), 16, false, 0},
      {"insert twice toggles back to overtype", kFull, 4, 15, 66,
       k(scan::kIns) + k(scan::kIns) + "X" + kEnterKey, "X" + kFull.substr(1), 16, false, 0},
      {"Up on row 4 does nothing", "AB", 4, 15, 66, k(scan::kUp) + "C" + kEnterKey,
       "CB" + std::string(48, ' '), 16, false, 0},
      {"a double quote is stored as an apostrophe", "", 4, 15, 66, "A\"B" + kEnterKey,
       "A'B" + std::string(47, ' '), 18, false, 0},
      {"Backspace closes the gap", "ABCDE", 4, 15, 66, k(scan::kEnd) + "\b" + kEnterKey,
       "ABCD" + std::string(46, ' '), 19, false, 0},
      {"Backspace in the middle", "ABCDE", 4, 15, 66,
       k(scan::kRight) + k(scan::kRight) + "\b" + kEnterKey, "ACDE" + std::string(46, ' '), 16,
       false, 0},
      {"Backspace at the start does nothing", "ABC", 4, 15, 66, "\b" + kEnterKey,
       "ABC" + std::string(47, ' '), 15, false, 0},
      {"Del pulls the rest left", "ABCDE", 4, 15, 66, k(scan::kRight) + k(scan::kDel) + kEnterKey,
       "ACDE" + std::string(46, ' '), 16, false, 0},
      {"Left at the start does nothing", "ABC", 4, 15, 66, k(scan::kLeft) + "X" + kEnterKey,
       "XBC" + std::string(47, ' '), 16, false, 0},
      {"Home goes back to the start", "ABC", 4, 15, 66,
       k(scan::kEnd) + k(scan::kHome) + "X" + kEnterKey, "XBC" + std::string(47, ' '), 16, false,
       0},
      {"PgUp and PgDn do nothing", "ABC", 4, 15, 66, k(scan::kPgUp) + k(scan::kPgDn) + kEnterKey,
       "ABC" + std::string(47, ' '), 15, false, 0},
      {"Alt-L leaves NUL and &", "", 4, 15, 66, k(scan::kAltL) + "\xC4" + kEnterKey,
       std::string("\0&\xC4", 3) + std::string(47, ' '), 18, false, 0},
      {"an extended key in the last text column is taken back", b50.substr(0, 49), 4, 15, 66,
       k(scan::kCtrlEnd) + k(scan::kLeft) + k(60) + kEnterKey,
       b50.substr(0, 49) + std::string(1, '\0'), 65, false, 1},
      {"a 40-character field 1", "", 4, 15, 56, std::string(41, 'N') + kEnterKey,
       std::string(40, 'N'), 55, false, 1},
      {"a company line keeps 34 characters", "", 14, 1, 36, std::string(36, 'C') + kEnterKey,
       std::string(34, 'C'), 35, false, 2},
      {"End on a company line blank up to column 1 starts again", "", 14, 1, 36,
       k(scan::kDel) + k(scan::kEnd) + kEnterKey, "\xFF" + std::string(33, ' '), 1, false, 1},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.prepare(c.row, c.start, c.limit, c.start_text);
    rig.terminal.type(c.keys);
    const std::optional<std::string> result = edit_line(rig.app, rig.app.state);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(rig.console.cursor_column(), c.column);
    EXPECT_EQ(rig.app.state.insert_mode, c.insert_mode_after);
    EXPECT_EQ(rig.terminal.beeps(), c.beeps);
    EXPECT_TRUE(rig.terminal.script_done());
  }
}

TEST(LineEditorTest, UpOnTheRowsBelowFieldOneEndsTheLineWithAGoBackRequest) {
  for (int row : {5, 6, 7, 8, 10}) {
    SCOPED_TRACE(row);
    Rig rig;
    rig.prepare(row, 15, 66, "XY");
    rig.terminal.type(k(scan::kUp));
    EXPECT_EQ(edit_line(rig.app, rig.app.state), "XY" + std::string(48, ' '));
    for (int r = 0; r < 11; ++r)
      EXPECT_EQ(rig.app.state.go_back_request[static_cast<std::size_t>(r)], r == row);
  }
}

TEST(LineEditorTest, EndingALineSwitchesInsertModeOffAndHidesTheCursor) {
  Rig rig;
  rig.prepare(5, 15, 66, "");
  rig.terminal.type(k(scan::kIns));
  rig.terminal.type(k(scan::kDown));
  rig.app.state.insert_mode = false;
  edit_line(rig.app, rig.app.state);
  EXPECT_FALSE(rig.app.state.insert_mode);
  EXPECT_EQ(rig.console.screen().cursor().shape, (CursorShape{6, 7}));
  EXPECT_FALSE(rig.console.screen().cursor().visible);
}

TEST(LineEditorTest, EscLeavesInsertModeOnAndReturnsNoText) {
  // Where Esc leads is the caller's choice; in display mode and in add mode alike the editor
  // only reports it.
  for (int add_mode_flag : {0, 1}) {
    SCOPED_TRACE(add_mode_flag);
    Rig rig;
    rig.app.state.add_mode_flag = add_mode_flag;
    rig.prepare(6, 15, 66, "OLD");
    rig.terminal.type(k(scan::kIns) + "N" + std::string(1, kEsc));
    EXPECT_EQ(edit_line(rig.app, rig.app.state), std::nullopt);
    EXPECT_TRUE(rig.app.state.insert_mode);
    EXPECT_EQ(rig.console.screen().cursor().shape, (CursorShape{3, 7}));
    EXPECT_EQ(rig.app.state.input_column_limit, 79);
    EXPECT_EQ(rig.console.read_char(6, 15), 'N');  // the line as typed stays on the screen
    EXPECT_TRUE(rig.terminal.script_done());
  }
  // The next line edited starts in insert mode.
  Rig rig;
  rig.app.state.insert_mode = true;
  rig.prepare(6, 15, 66, "BC");
  rig.terminal.type("A" + kEnterKey);
  EXPECT_EQ(edit_line(rig.app, rig.app.state), "ABC" + std::string(47, ' '));
}

TEST(LineEditorTest, HelpBoxIsShownAndRowsFourteenToTwentyBlankedAfterIt) {
  Rig rig;
  rig.console.write_at(16, 1, "UNDER THE HELP");
  rig.prepare(4, 15, 66, "KEEP");
  rig.terminal.type(k(scan::kEnd) + k(scan::kF1));
  rig.terminal.type(k(scan::kUp));  // closes the help; not used further
  rig.terminal.type("S" + kEnterKey);
  Rig box;
  box.prepare(4, 15, 66, "");
  box.terminal.type(k(scan::kF1));
  EXPECT_THROW(edit_line(box.app, box.app.state), ScriptEnded);
  const Screen& shown = box.terminal.shown();
  auto row_text = [&](int r) {
    std::string out;
    for (int c = 1; c <= 80; ++c) out += static_cast<char>(shown.cell(r, c).ch);
    return out;
  };
  EXPECT_EQ(row_text(14), std::string(37, '\xDC') + " HELP " + std::string(37, '\xDC'));
  EXPECT_EQ(row_text(20), std::string(80, '\xDF'));
  EXPECT_EQ(row_text(16).substr(0, 71),
            "\xDB [ALT][D] Deletes an entire line from whatever field the cursor is on.");
  EXPECT_EQ(row_text(16)[79], '\xDB');

  EXPECT_EQ(edit_line(rig.app, rig.app.state), "KEEPS" + std::string(45, ' '));
  for (int r = 14; r <= 20; ++r)
    for (int c = 1; c <= 80; ++c) EXPECT_EQ(rig.console.read_char(r, c), ' ') << r << "," << c;
}

TEST(LineEditorTest, ALineEditedUnderTheHelpBoxSurvivesIt) {
  Rig rig;
  rig.prepare(14, 1, 36, "ACME");
  rig.terminal.type(k(scan::kEnd) + k(scan::kF1) + "x" + "!" + kEnterKey);
  EXPECT_EQ(edit_line(rig.app, rig.app.state), "ACME!" + std::string(29, ' '));
}

}  // namespace
}  // namespace recordia
