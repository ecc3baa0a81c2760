// The line input over a scripted terminal: a table of keys and the text, cursor and beeps they
// leave. Esc returns no text: where it leads is the caller's choice, never the line input's.
#include "core/line_input.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/key_text.h"
#include "platform/printer_port.h"
#include "testing/scripted_terminal.h"

namespace recordia {
namespace {

struct Rig {
  ScriptedTerminal terminal;
  Console console{terminal};
  MemoryPrinterSink sink;
  PrinterPort printer{sink};
  App app{console, printer};
};

struct InputCase {
  const char* name;
  int start_column, column_limit;
  std::string keys;
  std::optional<std::string> result;
  int column;  // the cursor column afterwards
  int beeps;
};

TEST(LineInputTest, KeysGiveTextCursorAndBeeps) {
  const std::string esc(1, kEsc), enter(1, kEnter), tab(1, kTab), back(1, kBackspace);
  const InputCase cases[] = {
      {"typed text and Enter", 10, 79, "AB" + enter, "AB", 12, 0},
      {"Tab acts as Enter", 10, 79, "AB" + tab, "AB", 12, 0},
      {"a double quote is stored as an apostrophe", 10, 79, "\"X\"" + enter, "'X'", 13, 0},
      {"Backspace and Left erase, never left of the start", 10, 79,
       "ABC" + back + extended_key(scan::kLeft) + back + back + "Z" + enter, "Z", 11, 0},
      {"other extended keys carry no text", 10, 79,
       extended_key(scan::kUp) + "A" + extended_key(scan::kF1) + enter, "A", 11, 0},
      {"the character that reaches the limit is taken back", 70, 73, "ABCD" + enter, "AB", 72, 2},
      {"Esc returns no text with the cursor where it stands", 10, 79, "AB" + esc, std::nullopt, 12,
       0},
      {"Esc at once", 10, 79, esc, std::nullopt, 10, 0},
  };
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.console.locate(5, c.start_column);
    rig.terminal.type(c.keys);
    EXPECT_EQ(line_input(rig.app, c.column_limit), c.result);
    EXPECT_EQ(rig.console.cursor_row(), 5);
    EXPECT_EQ(rig.console.cursor_column(), c.column);
    EXPECT_FALSE(rig.console.screen().cursor().visible);
    EXPECT_EQ(rig.terminal.beeps(), c.beeps);
    EXPECT_TRUE(rig.terminal.script_done());
  }
}

}  // namespace
}  // namespace recordia
