// The second key of the two-key commands: whole seconds on the monotonic clock.
#include "record/two_key_wait.h"

#include <gtest/gtest.h>

#include "platform/printer_port.h"
#include "testing/scripted_terminal.h"

namespace recordia {
namespace {

struct WaitCase {
  const char* name;
  int clock_at_first_key_ms;  // monotonic time when the first key was pressed
  int whole_seconds;
  int pause_ms;  // before the second key
  bool key_expected;
};

TEST(TwoKeyWaitTest, TimesOutWhenTheWholeSecondCountHasAdvanced) {
  const WaitCase cases[] = {
      {"early in a second, 3 seconds: 2.9 s is in time", 10000, 3, 2900, true},
      {"early in a second, 3 seconds: 3.1 s is too late", 10000, 3, 3100, false},
      {"late in a second, 3 seconds: 2.1 s is too late", 10999, 3, 2100, false},
      {"late in a second, 3 seconds: 1.9 s is in time", 10999, 3, 1900, true},
      {"late in a second, 2 seconds: 1.1 s is too late", 10999, 2, 1100, false},
      {"early in a second, 2 seconds: 1.9 s is in time", 10000, 2, 1900, true},
      // The clock of the day has nothing to do with it: midnight passes without harm.
      {"just before midnight", 86399500, 3, 5000, false},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedTerminal terminal;
    Console console{terminal};
    MemoryPrinterSink sink;
    PrinterPort printer{sink};
    App app{console, printer};
    terminal.set_seconds_since_midnight(86399.5);
    terminal.sleep_ms(c.clock_at_first_key_ms);
    terminal.pause(c.pause_ms);
    terminal.type("D");
    std::optional<std::string> key = wait_second_key(app, c.whole_seconds);
    EXPECT_EQ(key.has_value(), c.key_expected);
    if (key) {
      EXPECT_EQ(*key, "D");
    }
  }
}

}  // namespace
}  // namespace recordia
