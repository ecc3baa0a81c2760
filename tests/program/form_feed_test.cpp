// Paper feeding from the main menu: the form feed pop-up, and the main-menu entry that feeds
// partly printed sheets to their end.
#include <gtest/gtest.h>

#include "platform/jumps.h"
#include "support/program_fixture.h"

namespace recordia::testing {
namespace {

std::string feed(int lines) {
  return std::string(static_cast<std::size_t>(lines - 1), '\n') + "\r\n";
}

class FormFeedTest : public ProgramTest {};

// A printer that has stopped: every write fails.
class DeadPrinter : public PrinterSink {
 public:
  void write(std::string_view) override {
    ++writes;
    throw BasicError{27};
  }
  int writes = 0;
};

TEST_F(FormFeedTest, ThePopUpIsDrawnOverTheMainMenu) {
  terminal.type("8");
  run("CLIENTS");
  const Attribute frame{15, 0, false};  // frame colours of the default setup
  EXPECT_EQ(text_at(6, 1, 26), "\xDB" + std::string(24, '\xDF') + "\xDB");
  for (int r = 7; r <= 12; ++r) {
    EXPECT_EQ(cell(r, 1).ch, 0xDB) << r;
    EXPECT_EQ(cell(r, 26).ch, 0xDB) << r;
  }
  EXPECT_EQ(text_at(13, 1, 26), "\xDB" + std::string(23, '\xDC') + "\xDB\xDB");
  EXPECT_EQ(text_at(14, 1, 24), std::string(24, '\xDF'));
  EXPECT_EQ(cell(6, 2).attr, frame);
  EXPECT_EQ(cell(14, 1).attr, (Attribute{15, 0, false}));
  const char* items[] = {"1) Form Feed 66 Lines", "2) Form Feed 18 Lines", "3) Form Feed  9 Lines",
                         "4) Form Feed  8 Lines", "5) Form Feed  6 lines", "6) Form Feed  1 line "};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(text_at(7 + i, 3, 21), items[i]);
    EXPECT_EQ(cell(7 + i, 3).attr.foreground, 15);  // the digit in the highlight colours
    EXPECT_EQ(cell(7 + i, 4).attr.foreground, 7);   // the rest in the normal colours
  }
  EXPECT_EQ(text_at(6, 32, 10), "Add Record");  // the main menu stays visible
}

TEST_F(FormFeedTest, ThePopUpUsesTheFrameHighlightAndNormalColours) {
  run("CLIENTS");
  app.state.normal_colours = {7, 1};
  app.state.highlight_colours = {14, 1};
  app.state.frame_colours = {4, 1};
  terminal.type("8");
  resume();
  const Attribute normal{7, 1, false}, highlight{14, 1, false}, frame{4, 1, false};
  EXPECT_EQ(cell(6, 2).attr, frame);
  EXPECT_EQ(cell(9, 1).attr, frame);
  EXPECT_EQ(cell(9, 26).attr, frame);
  EXPECT_EQ(cell(13, 1).attr, frame);
  EXPECT_EQ(cell(13, 24).attr, frame);
  EXPECT_EQ(cell(14, 1).attr, highlight);  // the shadow
  EXPECT_EQ(cell(14, 24).attr, highlight);
  EXPECT_EQ(cell(8, 3).attr, highlight);  // the digit
  EXPECT_EQ(cell(8, 4).attr, normal);
  EXPECT_EQ(cell(8, 23).attr, normal);
  // Esc erases in the normal colours.
  terminal.type("8");
  terminal.key("\x1b");
  resume();
  EXPECT_EQ(cell(6, 25).attr, normal);
  EXPECT_EQ(cell(14, 1).attr, normal);
}

TEST_F(FormFeedTest, SeveralFeedsInARowThenEscErasesThePopUpAndTheMenuWaits) {
  terminal.type("f1116");
  terminal.type("z");
  terminal.key("\x1b");
  run("CLIENTS");
  EXPECT_EQ(printed(), feed(66) + feed(66) + feed(66) + " \r\n");
  const auto& tones = terminal.tones();
  ASSERT_GE(tones.size(), 2u);
  EXPECT_EQ(tones[tones.size() - 2], (ScriptedTerminal::Tone{1000, 2}));
  EXPECT_EQ(tones.back(), (ScriptedTerminal::Tone{800, 2}));
  for (int r = 6; r <= 14; ++r) EXPECT_EQ(text_at(r, 1, 24), std::string(24, ' ')) << r;
  // (6, 25) is blanked too; the rest of the main menu is as it was, and it was not drawn
  // again (an entry would have drawn the block at (6, 25) again).
  EXPECT_EQ(cell(6, 25).ch, ' ');
  for (int r = 7; r <= 15; ++r) EXPECT_EQ(cell(r, 25).ch, 0xDB) << r;
  for (int r = 5; r <= 15; ++r) EXPECT_EQ(cell(r, 26).ch, 0xDB) << r;
  EXPECT_EQ(text_at(13, 29, 20), "8) Form Feed Printer");
}

TEST_F(FormFeedTest, EachItemFeedsItsLines) {
  terminal.type("8234561");
  run("CLIENTS");
  EXPECT_EQ(printed(), feed(18) + feed(9) + feed(8) + feed(6) + " \r\n" + feed(66));
}

TEST_F(FormFeedTest, ADeadPrinterGoesToTheMainErrorHandler) {
  DeadPrinter dead;
  printer.set_sink(dead);
  terminal.type("81");
  run("CLIENTS");
  EXPECT_EQ(text_at(25, 25, 34), "Error  27 . Press any key for menu");
}

TEST_F(FormFeedTest, TheMainMenuEntryCompletesAPartlyUsedSheetOrPage) {
  struct Case {
    int sheet_started, labels, inserts;
    std::string expected;
  };
  const Case cases[] = {
      {1, 1, 0, feed(50)},
      {1, 2, 0, feed(34)},
      {0, 2, 0, ""},
      {0, 0, 1, feed(40)},
      {1, 1, 1, feed(50) + feed(40)},
      {0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    printer_sink.clear();
    app.state.ra_sheet_started_flag = c.sheet_started;
    app.state.ra_labels_on_sheet = c.labels;
    app.state.inserts_on_page = c.inserts;
    run("CLIENTS");
    EXPECT_EQ(printed(), c.expected) << c.sheet_started << c.labels << c.inserts;
    EXPECT_EQ(app.state.inserts_on_page, 0);
  }
}

TEST_F(FormFeedTest, ADeadPrinterAtTheMainMenuEntryIsReportedOnce) {
  DeadPrinter dead;
  printer.set_sink(dead);
  app.state.ra_sheet_started_flag = true;
  app.state.ra_labels_on_sheet = 2;
  app.state.inserts_on_page = 1;  // a half-used insert page is given up with the sheet
  terminal.type(" ");             // the key for the error report
  run("CLIENTS");
  EXPECT_EQ(dead.writes, 1);
  EXPECT_EQ(app.state.inserts_on_page, 0);
  EXPECT_EQ(text_at(6, 32, 10), "Add Record");
  EXPECT_EQ(app.state.ra_labels_on_sheet, 0);
}

}  // namespace
}  // namespace recordia::testing
