// The field #1 length screen on a data file held in memory: each answer, the settings it
// saves, and the keys it refuses.
#include "setup/field_1_length_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "testing/memory_file_system.h"
#include "testing/scripted_terminal.h"

namespace recordia {
namespace {

TEST(Field1LengthScreenTest, EachAnswerSetsTheLimitAndSavesIt) {
  struct Case {
    const char* keys;
    double limit;
    double auto_record_number;
    bool saved;
    std::size_t tones;
  };
  const Case cases[] = {
      {"1", 1, 0, true, 0},
      {"2", 0, 1, true, 0},
      {"\x1B", 1, 1, false, 0},  // Esc: nothing changes
      {"x1", 1, 0, true, 2},     // a key that is no choice: the error signal, then the wait goes on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ScriptedTerminal terminal;
    Console console(terminal);
    MemoryPrinterSink sink;
    PrinterPort printer(sink);
    MemoryFileSystem fs;
    App app(console, printer, fs);
    app.state.current_file_name = "CARDS";
    app.state.field_1_limit_flag = 1;
    app.state.auto_record_number_flag = 1;
    terminal.type(c.keys);
    field_1_length_screen(app, app.data_file, app.state);
    EXPECT_EQ(app.state.field_1_limit_flag, c.limit);
    EXPECT_EQ(app.state.auto_record_number_flag, c.auto_record_number);
    EXPECT_EQ(fs.get("CARDS.DAT").has_value(), c.saved);
    EXPECT_EQ(fs.get("CARDS.FLD").has_value(), c.saved);
    EXPECT_EQ(terminal.tones().size(), c.tones);
  }
}

}  // namespace
}  // namespace recordia
