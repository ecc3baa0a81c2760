// The in-string and left-string scans through the menus: which records are shown, in which
// order, the end screen, the stop key, and the status line.
#include <gtest/gtest.h>

#include "search/search_names.h"
#include "search/search_program_fixture.h"

namespace recordia::testing {
namespace {

class SearchScanTest : public SearchProgramTest {
 protected:
  SearchScanTest() {
    make_cards({
        {"1001", "Harriet Quenby", "14 Larkspur Lane", "Millbrook, OR", "97402", ""},
        {"1002", "Osgood Smith", "2290 Cobalt Avenue", "Denver, CO", "80203", ""},
        {"1003", "Lucinda Marrow", "71 Orchard Row", "Tallow Creek, KS", "66049", ""},
        {"", "", "", "", "", ""},
        {"1005", "Tobias SMITH", "3 Millrace Court", "DENVER, CO", "80211", ""},
        {"1006", "Blacksmith Co.", "418 Heron Street", "Lindale, TX", "75771", ""},
        {"1007", "Cornelius Dray", "55 Quarry Road", "uptown denver", "05401", ""},
    });
  }
};

TEST_F(SearchScanTest, InStringFindsInFileOrderThenEndScreen) {
  struct Case {
    std::string keys;  // after "2" "1": the menu key and the prompts
    std::vector<long> shown;
  };
  const Case cases[] = {
      {"1denver\r\r", {2, 5, 7}},
      {"1smith\r\r", {2, 5, 6}},
      {"1SMITH\rDENVER\r\r", {2, 5}},
      {"1smith\rdenver\rco\r\r", {2, 5}},
      {"1smith\rdenver\rco\rxyz\r", {}},
      {"1\r", {1, 2, 3, 4, 5, 6, 7}},
      {"1 \r", {4}},
      {"1" + std::string(51, 'a') + "\r\r", {}},
      // Backward: the same records from the last one down.
      {"Bdenver\r\r", {7, 5, 2}},
      {"b\r", {7, 6, 5, 4, 3, 2, 1}},
      {"Bquenby\r\r", {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(shown_records("21" + c.keys), c.shown);
  }
}

TEST_F(SearchScanTest, EndScreenAfterTheLastShownRecord) {
  start("211denver\r\r   ");
  EXPECT_TRUE(at_end_screen());
  EXPECT_EQ(terminal.tones().back(), (ScriptedTerminal::Tone{800, 2}));
  EXPECT_EQ(text_at(23, 35, 10), std::string(10, ' '));  // no total
  // A key there leads to the main menu.
  terminal.type("x");
  resume();
  EXPECT_EQ(text_at(7, 32, 19), "Search / Get Record");
}

TEST_F(SearchScanTest, SecondPromptOnlyForANamedSearch) {
  start("211smith\r");
  EXPECT_EQ(text_at(17, 16, 50), "Enter SECOND search name or [ENTER] only for none:");
  // The replace hints are gone, the first prompt's rows are blank.
  EXPECT_EQ(row(2), std::string(80, ' '));
  EXPECT_EQ(row(23), std::string(80, ' '));
  EXPECT_EQ(cell(19, 16).ch, 16);
  start("211smith\rx\r");
  EXPECT_EQ(text_at(17, 16, 49), "Enter THIRD search name or [ENTER] only for none:");
  start("211smith\rx\ry\r");
  EXPECT_EQ(text_at(17, 16, 50), "Enter FOURTH search name or [ENTER] only for none:");
  // Esc at a prompt: the main menu.
  start("211smith\rx\x1B");
  EXPECT_EQ(text_at(7, 32, 19), "Search / Get Record");
}

TEST_F(SearchScanTest, AKeyStopsTheScanWithoutAMessage) {
  terminal.type("211denver\r\r");
  terminal.type_ahead("x");
  run("CARDS");
  EXPECT_EQ(app.state.displayed_record_number, 0);
  EXPECT_FALSE(screen_has("Record not found"));
  EXPECT_EQ(text_at(7, 32, 19), "Search / Get Record");
  EXPECT_TRUE(terminal.script_done());  // the key was used up
}

TEST_F(SearchScanTest, LeftStringPerFieldAndAllFields) {
  make_cards({
      {"", "Smith John", "", "", "", ""},
      {"", "SMALL ITEMS", "", "", "", ""},
      {"", " SMITH", "", "", "", ""},
      {"", "JOHN SMITH", "", "", "", ""},
      {"Smart", "", "", "", "", "sm"},
      {"", "", "", "", "", ""},
  });
  struct Case {
    std::string keys;  // after "2" "2" "1": field key and name
    std::vector<long> shown;
  };
  const Case cases[] = {
      {"2sm\r", {1, 2}},
      {"Asm\r", {1, 2, 5}},
      {"asm\r", {1, 2, 5}},
      {"6SM\r", {5}},
      {"2\r", {1, 2, 3, 4, 5, 6}},
      // "~" and command names are ordinary characters here.
      {"1*ACCOUNT=RN*\r", {}},
      {"2" + std::string(51, 's') + "\r", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(shown_records("221" + c.keys), c.shown);
  }
  EXPECT_EQ(read("CARDS"), [&] {
    std::string all;
    for (const auto& r : cards) all += record(r);
    return all;
  }());
}

TEST_F(SearchScanTest, OddFilesEndAtTheEndScreen) {
  // Each scan over a file without records, and over one whose last record is cut short (it is
  // not a record) or holds NUL bytes (it is).
  const std::string nul_record =
      record({"x", "", "", "", "", ""}).substr(0, 60) + std::string(240, '\0');
  const std::string one = record({"one", "", "", "", "", ""});
  struct Case {
    std::string bytes;
    std::string keys;
    std::vector<long> shown;
  };
  const Case cases[] = {
      {"", "211\r", {}},
      {"", "211x\r\r", {}},
      {"", "21b\r", {}},
      {"", "221A\r", {}},
      {"", "9", {}},
      {one + "partial", "211\r", {1}},
      {one + "partial", "21b\r", {1}},
      {one + "partial", "221A\r", {1}},
      {one + "partial", "9", {}},
      {one + nul_record, "211\r", {1, 2}},
      {one + nul_record, "211X\r\r", {2}},
      {one + nul_record, "21b\r", {2, 1}},
      {one + nul_record, "221Ax\r", {2}},
      {one + nul_record, "9", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys + " over " + std::to_string(c.bytes.size()) + " bytes");
    make_cards({});
    write("CARDS", c.bytes);
    EXPECT_EQ(shown_records(c.keys), c.shown);
  }
}

TEST_F(SearchScanTest, TenThousandSpacesKeepTheStackFlat) {
  std::vector<Record> many(10000, Record{"Match", "Somebody", "", "", "", ""});
  make_cards(many);
  start("211match\r\r" + std::string(10000, ' '));
  EXPECT_TRUE(at_end_screen());
  EXPECT_EQ(app.state.displayed_record_number, 10000);
}

TEST_F(SearchScanTest, StatusLine) {
  State& s = app.state;
  s.normal_colours = {7, 1};
  s.highlight_colours = {14, 4};
  s.search_name = std::string(49, ' ');
  show_search_status(app, app.state);
  EXPECT_EQ(text_at(19, 26, 30), "Searching for empty records...");
  EXPECT_EQ(cell(19, 26).attr.foreground, 14);
  EXPECT_TRUE(cell(19, 26).attr.blink);
  EXPECT_EQ(cell(19, 26).attr.background, 1);

  console.clear_screen();
  s.search_name.clear();
  show_search_status(app, app.state);
  EXPECT_EQ(text_at(19, 29, 24), "Searching all records...");
  EXPECT_EQ(cell(19, 29).attr, (Attribute{14, 4, true}));
  EXPECT_EQ(cell(19, 52).attr, (Attribute{14, 4, true}));

  console.clear_screen();
  s.search_name = "SMITH";
  s.second_search_name = "DENVER";
  show_search_status(app, app.state);
  EXPECT_EQ(text_at(19, 5, 38), "Searching for SMITH...DENVER......... ");
  EXPECT_EQ(cell(19, 5).attr, (Attribute{7, 1, false}));  // "Searching for " in normal
  EXPECT_EQ(cell(19, 18).attr, (Attribute{7, 1, false}));
  EXPECT_EQ(cell(19, 19).attr, (Attribute{14, 4, true}));  // the names blink in highlight
  EXPECT_EQ(cell(19, 41).attr, (Attribute{14, 4, true}));
  EXPECT_EQ(console.foreground(), 7);
}

}  // namespace
}  // namespace recordia::testing
