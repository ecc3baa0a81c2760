// Printing actions of the scans: each found record printed once by its printer, and a key
// stopping a print run after the record it has printed.
#include <gtest/gtest.h>

#include <functional>

#include "print/envelope_insert.h"
#include "print/label_per_setup.h"
#include "print/standard_labels.h"
#include "search/search_program_fixture.h"

namespace recordia::testing {
namespace {

class SearchPrintTest : public SearchProgramTest {
 protected:
  SearchPrintTest() {
    make_cards({
        {"1001", "Osgood Fairweather", "2290 Cobalt Avenue", "Denver, CO", "80203", ""},
        {"1002", "Lucinda Marrow", "71 Orchard Row", "Tallow Creek, KS", "66049", ""},
        {"1003", "Tobias Wrenfield", "3 Millrace Court", "DENVER, CO", "80211", ""},
    });
  }
  bool printed_has(const std::string& text) const {
    return printed().find(text) != std::string::npos;
  }
};

TEST_F(SearchPrintTest, EachActionPrintsTheFoundRecords) {
  // All-fields keys 2 to 5 and X Y Z, and left-string keys 2 to 4 (all fields).
  for (const std::string keys :
       {"212denver\r\r", "213denver\r\r", "214denver\r\r", "215denver\r\r", "21xdenver\r\r",
        "21ydenver\r\r", "21zdenver\r\r", "222Aden\r", "223Aden\r", "224Aden\r"}) {
    SCOPED_TRACE(keys);
    printer_sink.clear();
    start(keys);
    EXPECT_TRUE(at_end_screen());
    EXPECT_TRUE(printed_has("Fairweather"));
    EXPECT_TRUE(printed_has("Wrenfield"));
    EXPECT_FALSE(printed_has("Marrow"));
  }
}

// The bytes a layout prints for records 1 and 3 (the DENVER cards), one after the other, with
// the settings the program has loaded.
std::string printed_by_layout(const State& loaded,
                              const std::vector<std::array<std::string, 6>>& cards,
                              const std::function<void(PrinterPort&, State&)>& layout) {
  MemoryPrinterSink sink;
  PrinterPort port{sink};
  State model = loaded;
  model.inserts_on_page = 0;
  for (std::size_t i : {0u, 2u}) {
    for (int k = 1; k <= kFieldCount; ++k)
      model.working_field(k) = field_text(cards[i][static_cast<std::size_t>(k - 1)]);
    layout(port, model);
  }
  return sink.bytes();
}

TEST_F(SearchPrintTest, EachActionPrintsWithItsOwnLayout) {
  using Layout = std::function<void(PrinterPort&, State&)>;
  auto fixed = [](FixedLabel label) -> Layout {
    return [label](PrinterPort& port, State& s) { print_fixed_label(port, s, label); };
  };
  auto special = [](ReturnAddressKind kind) -> Layout {
    return [kind](PrinterPort& port, State& s) { print_special_label(port, s, kind); };
  };
  const Layout insert = [](PrinterPort& port, State& s) { print_insert(port, s); };
  struct Case {
    std::string keys;
    Layout layout;
  };
  const Case cases[] = {
      {"212denver\r\r", fixed(FixedLabel::PL)},
      {"215denver\r\r", fixed(FixedLabel::P8)},
      {"213denver\r\r", insert},
      {"214denver\r\r", special(ReturnAddressKind::None)},
      {"21xdenver\r\r", special(ReturnAddressKind::LargeBlank)},
      {"21ydenver\r\r", special(ReturnAddressKind::Small)},
      {"21zdenver\r\r", special(ReturnAddressKind::LargeBordered)},
      {"222Aden\r", fixed(FixedLabel::PL)},
      {"223Aden\r", insert},
      {"224Aden\r", special(ReturnAddressKind::None)},
  };
  run("CARDS");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    printer_sink.clear();
    terminal.type(c.keys);
    resume();
    EXPECT_TRUE(at_end_screen());
    EXPECT_EQ(printed(), printed_by_layout(app.state, cards, c.layout));
  }
}

// The small blank RA labels of a search in colour mode: the "TO:" line of a record whose field 5
// is blank in characters 2 to 6 takes the place of the skip line, so the label has 9 lines.
TEST_F(SearchPrintTest, SmallRaLabelsInColourKeepToNineLines) {
  make_cards({{"1001", "Osgood Fairweather", "2290 Cobalt Avenue", "Denver, CO", "X", ""}});
  run("CARDS");
  State& s = app.state;
  s.colour_printing_flag = "Y";
  s.return_address_colour = "2";
  s.return_address_colour_code = 2;
  s.lines_to_print = "5";
  s.lines_to_skip = "1";
  s.special_label_length = 5;
  for (std::size_t k = 0; k < kFieldCount; ++k) {
    s.line_type[k] = "S";
    s.line_tab[k] = "1";
    s.line_colour[k] = 0;
  }
  terminal.type("21y\r");
  resume();
  EXPECT_TRUE(at_end_screen());
  const std::string& bytes = printed();
  EXPECT_NE(bytes.find("TO:\r\n"), std::string::npos);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 9);
  // The label ends with its fifth field line: no skip line follows.
  EXPECT_EQ(bytes.substr(bytes.size() - 5), std::string("\x1br\0\r\n", 5));
}

TEST_F(SearchPrintTest, AKeyStopsARunAfterThePrintedRecord) {
  // The left-string scan does not look at the keyboard between records, only after printing.
  terminal.type("222Aden\r");
  terminal.type_ahead("x");
  run("CARDS");
  EXPECT_FALSE(at_end_screen());
  EXPECT_TRUE(printed_has("Fairweather"));
  EXPECT_FALSE(printed_has("Wrenfield"));
  EXPECT_EQ(text_at(7, 32, 19), "Search / Get Record");
}

}  // namespace
}  // namespace recordia::testing
