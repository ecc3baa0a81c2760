// The record screen's print commands: each second key runs its layout, PA/PB/PS/PX set the
// RA label type, PR prints the number shown on the record screen, and other keys print
// nothing.
#include "print/print_commands.h"

#include <gtest/gtest.h>

#include "core/app.h"
#include "print/envelope_insert.h"
#include "print/label_per_setup.h"
#include "print/layout_fixture.h"
#include "print/one_record_report.h"
#include "print/one_sheet_ra_labels.h"
#include "print/standard_labels.h"
#include "testing/scripted_terminal.h"

namespace recordia::testing {
namespace {

// Drives print_with_layout_key as the record screen would and checks what reaches a printer held
// in memory. Each test builds a fresh fixture, so no state passes from one key to the next. For
// the layout keys a second fixture prints the same state by calling the layout function directly,
// and the two byte streams must agree; this ties a key to its layout without repeating the
// layout's text here. The remaining tests cover keys without a layout, and the record number and
// date that the report takes from the state and the terminal.
struct AppFixture {
  AppFixture() {
    for (int k = 1; k <= kFieldCount; ++k) app.state.working_field(k) = test_field(k);
    app.state.dashed_rule = std::string(79, '-');
    app.state.company_line_1 = "ACME";
    app.state.lines_to_print = "2";
    app.state.current_file_name = "CLIENTS";
    app.state.displayed_record_number = 7;
  }
  ScriptedTerminal terminal;
  Console console{terminal};
  MemoryPrinterSink sink;
  PrinterPort printer{sink};
  App app{console, printer};
};

// What a layout prints for the same state, printed on its own port.
using Reference = void (*)(PrinterPort&, State&);

TEST(PrintCommands, EachSecondKeyRunsItsLayout) {
  struct Case {
    char key;
    Reference reference;
    int ra_label_type;  // -1: unchanged
  };
  const Case cases[] = {
      {'L', [](PrinterPort& p, State& s) { print_fixed_label(p, s, FixedLabel::PL); }, -1},
      {'8', [](PrinterPort& p, State& s) { print_fixed_label(p, s, FixedLabel::P8); }, -1},
      {'H', [](PrinterPort& p, State& s) { print_fixed_label(p, s, FixedLabel::PH); }, -1},
      {'Q', [](PrinterPort& p, State& s) { print_fixed_label(p, s, FixedLabel::PQ); }, -1},
      {'J', [](PrinterPort& p, State& s) { print_fixed_label(p, s, FixedLabel::PJ); }, -1},
      {'K', [](PrinterPort& p, State& s) { print_fixed_label(p, s, FixedLabel::PK); }, -1},
      {'N', [](PrinterPort& p, State& s) { print_fixed_label(p, s, FixedLabel::PN); }, -1},
      {'7', [](PrinterPort& p, State& s) { print_fixed_label(p, s, FixedLabel::P7); }, -1},
      {'M', [](PrinterPort& p, State& s) { print_fixed_label(p, s, FixedLabel::PM); }, -1},
      {'6', [](PrinterPort& p, State& s) { print_fixed_label(p, s, FixedLabel::P6); }, -1},
      {'I', [](PrinterPort& p, State& s) { print_insert(p, s); }, -1},
      {'R', [](PrinterPort& p, State& s) { print_one_record_report(p, s, 7, "03-05-1993"); }, -1},
      {'Z',
       [](PrinterPort& p, State& s) { print_one_sheet_ra_label(p, s, SheetBorder::Asterisks); },
       -1},
      {'C',
       [](PrinterPort& p, State& s) { print_one_sheet_ra_label(p, s, SheetBorder::BlockGraphic); },
       -1},
      {'S', [](PrinterPort& p, State& s) { print_special_label(p, s, ReturnAddressKind::None); },
       0},
      {'A', [](PrinterPort& p, State& s) { print_special_label(p, s, ReturnAddressKind::Small); },
       1},
      {'B',
       [](PrinterPort& p, State& s) {
         print_special_label(p, s, ReturnAddressKind::LargeBordered);
       },
       2},
      {'X',
       [](PrinterPort& p, State& s) { print_special_label(p, s, ReturnAddressKind::LargeBlank); },
       3},
  };
  for (const Case& c : cases) {
    for (char key : {c.key, static_cast<char>(std::tolower(c.key))}) {
      AppFixture f;
      f.app.state.ra_label_type = 9;
      ASSERT_TRUE(print_with_layout_key(f.printer, f.app.state, f.terminal.today(), key)) << key;
      AppFixture reference;
      c.reference(reference.printer, reference.app.state);
      EXPECT_EQ(f.sink.bytes(), reference.sink.bytes()) << key;
      EXPECT_FALSE(f.sink.bytes().empty()) << key;
      EXPECT_EQ(f.app.state.ra_label_type, c.ra_label_type < 0 ? 9 : c.ra_label_type) << key;
    }
  }
}

TEST(PrintCommands, OtherKeysPrintNothing) {
  for (char key : {'T', 'P', 'D', '1', '9', ' ', '\0', '\x1b'}) {
    AppFixture f;
    EXPECT_FALSE(print_with_layout_key(f.printer, f.app.state, f.terminal.today(), key))
        << int{key};
    EXPECT_EQ(f.sink.bytes(), "") << int{key};
  }
}

TEST(PrintCommands, ReportNumbersTheRecordAsTheRecordScreenShowsIt) {
  struct Case {
    int add_mode, record_added;
    const char* number;
  };
  // Display mode: the displayed record 7; add mode with N = 11: 11 before the first save, 10 after.
  const Case cases[] = {{0, 0, " 7 "}, {1, 0, " 11 "}, {1, 1, " 10 "}};
  for (const Case& c : cases) {
    AppFixture f;
    f.terminal.set_date("12-31-1999");
    f.app.state.next_record_number = 11;
    f.app.state.add_mode_flag = c.add_mode;
    f.app.state.record_added_flag = c.record_added;
    print_with_layout_key(f.printer, f.app.state, f.terminal.today(), 'R');
    EXPECT_NE(f.sink.bytes().find(std::string("RECORD NO:") + c.number), std::string::npos)
        << c.number;
    EXPECT_NE(f.sink.bytes().find("12-31-1999\r\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace recordia::testing
