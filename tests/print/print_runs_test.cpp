// The stop test and the printer-ready prompt of the long print runs.
#include "print/print_runs.h"

#include <gtest/gtest.h>

#include "platform/key_text.h"
#include "testing/scripted_terminal.h"

namespace recordia::testing {
namespace {

// The terminal comes before the console and the sink before the port, because members are built in
// declaration order and the later ones refer to the earlier. The console starts in colours other
// than the normal ones, so a test can tell when a prompt has switched to them.
struct RunFixture {
  RunFixture() {
    app.state.normal_colours = {14, 1};
    console.set_colour(3, 0);
  }
  ScriptedTerminal terminal;
  Console console{terminal};
  MemoryPrinterSink sink;
  PrinterPort printer{sink};
  App app{console, printer};
};

// Both keys are queued before the first successful call, so two true results followed by false
// show that each call takes exactly one key.
TEST(PrintRuns, StopTestUsesUpOneWaitingKey) {
  RunFixture f;
  EXPECT_FALSE(stop_test(f.app));
  f.terminal.type_ahead("x");
  f.terminal.type_ahead(extended_key(scan::kF1));
  EXPECT_TRUE(stop_test(f.app));
  EXPECT_TRUE(stop_test(f.app));  // an extended key is used up whole
  EXPECT_FALSE(stop_test(f.app));
}

TEST(PrintRuns, PrinterReadyPromptBlinksInTheNormalColoursAndEscGoesToTheMenu) {
  const std::string text = "Make printer ready then press any key";
  RunFixture f;
  f.terminal.type(" ");
  EXPECT_TRUE(printer_ready_prompt(f.app, text));
  const Cell& first = f.console.screen().cell(15, 20);
  EXPECT_EQ(first.ch, 'M');
  EXPECT_EQ(first.attr, (Attribute{14, 1, true}));
  // The text has 37 characters, so its last one lands in column 20 + 37 - 1 = 56.
  EXPECT_EQ(f.console.screen().cell(15, 20 + static_cast<int>(text.size()) - 1).ch, 'y');
  EXPECT_EQ(f.console.foreground(), 14);  // normal colours again
  EXPECT_TRUE(f.terminal.script_done());

  RunFixture g;
  g.terminal.type("\x1b");
  EXPECT_FALSE(printer_ready_prompt(g.app, text));
}

}  // namespace
}  // namespace recordia::testing
