// Sort-print runs: golden printer bytes of every mode, the record range checks with their
// messages, the listing style screen, the Esc paths and the stop key.
#include "sort/sort_print_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/conversions.h"
#include "platform/jumps.h"
#include "print/print_commands.h"
#include "support/program_fixture.h"

namespace recordia::testing {
namespace {

using Records = std::vector<std::array<std::string, 6>>;

const std::string kCrLf = "\r\n";
const std::string kEnterKey = "\r";
const std::string kEscKey = "\x1b";

// The line so far filled with blanks up to (not including) column.
std::string to_column(std::string line, int column) {
  line.resize(static_cast<std::size_t>(column - 1), ' ');
  return line;
}

std::string lf(int count) { return std::string(static_cast<std::size_t>(count), '\n'); }

// Record r of the five-record file: field 1 holds a name, the others "<name> k".
std::array<std::string, 6> person(const std::string& name) {
  return {name, name + " 2", name + " 3", name + " 4", name + " 5", name + " 6"};
}

class SortPrintRunTest : public ProgramTest {
 protected:
  void load(const Records& records, const std::string& name = "LIST") {
    records_ = records;
    make_data_file(name, records);
    run(name);
  }

  // Runs a sort-print run of the mode with the keys; true when it ended at the main menu,
  // false when it still waited for a key at the end of the script. The modes are numbered as
  // the search menu lists them: 0 special labels, 1 standard labels, 2 listing, 3 to 5
  // return-address labels.
  bool sort_run(int mode, const std::string& keys, int ra_label_type = 0) {
    constexpr SortPrintMode kModes[] = {SortPrintMode::special_labels,
                                        SortPrintMode::standard_labels, SortPrintMode::listing};
    terminal.type(keys);
    app.state.reset_mode_flags();
    const SortPrintMode print_mode = mode < 3 ? kModes[mode] : SortPrintMode::return_address_labels;
    app.state.ra_label_type = ra_label_type;
    try {
      if (sort_print_run(app, print_mode) == Next::main_menu) return true;
    } catch (const ScriptEnded&) {
      return false;
    }
    ADD_FAILURE() << "the run returned without going to the main menu";
    return false;
  }

  std::string field(int r, int k) const {
    return field_text(records_[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(k - 1)]);
  }

  std::string block(int r) const {
    std::string out = to_column("    " + number_form(r), 14) + field(r, 1) + kCrLf;
    for (int k = 2; k <= 6; ++k) out += std::string(13, ' ') + field(r, k) + kCrLf;
    return out + std::string(13, ' ') + std::string(50, '-') + kCrLf;
  }

  // What a label printer of the print module gives for the records in this order.
  std::string printed_by(void (*printer_fn)(PrinterPort&, State&), const std::vector<int>& order) {
    const std::string before = printed();
    printer_sink.clear();
    for (int r : order) {
      for (int k = 1; k <= 6; ++k) app.state.working_field(k) = field(r, k);
      printer_fn(app.printer, app.state);
    }
    std::string bytes = printed();
    printer_sink.clear();
    printer_sink.write(before);
    return bytes;
  }

  Records records_;
};

// Field 1 of records 1 to 5; sorted by field 1 they come out 2, 3, 5, 4, 1 (the equal keys
// of 1 and 4 in the order the gaps give).
const Records kFive = {person("Young"), person("adams"), person("Baker"), person("young"),
                       person("Clark")};
const std::vector<int> kFiveSorted = {2, 3, 5, 4, 1};

TEST_F(SortPrintRunTest, BlockListingOfTheWholeFileInKeyOrder) {
  load(kFive);
  // field 1, block listing, Enter for records 1 to the end, a key at the printer prompt
  EXPECT_TRUE(sort_run(2, "11" + kEnterKey + kEnterKey + "x"));
  std::string expected;
  for (int r : kFiveSorted) expected += block(r);
  expected += lf(66 - 35 - 1) + kCrLf;
  EXPECT_EQ(printed(), expected);
  EXPECT_FALSE(app.data_file.records.is_open());
  ASSERT_EQ(printer_sink.jobs().size(), 1u);
  EXPECT_FALSE(printer_sink.jobs()[0].set_condensed);  // printed at the printer's own pitch
}

TEST_F(SortPrintRunTest, BlockListingPagesHoldEightEntries) {
  Records ten;
  for (int i = 10; i >= 1; --i)
    ten.push_back(person("K" + std::to_string(100 + i)));  // keys K110 .. K101
  load(ten);
  EXPECT_TRUE(sort_run(2, "11" + kEnterKey + kEnterKey + "x"));
  std::string expected;
  for (int r = 10; r >= 3; --r) expected += block(r);
  expected += lf(9) + kCrLf + block(2) + block(1) + lf(51) + kCrLf;  // 66 - 14 = 52 lines
  EXPECT_EQ(printed(), expected);

  // Exactly eight records: the page advance, then a whole page of feed.
  printer_sink.clear();
  EXPECT_TRUE(sort_run(2, "113" + kEnterKey + kEnterKey + "x"));
  expected.clear();
  for (int r = 10; r >= 3; --r) expected += block(r);
  expected += lf(9) + kCrLf + lf(65) + kCrLf;
  EXPECT_EQ(printed(), expected);
}

TEST_F(SortPrintRunTest, RowColListingHeaderRowsAndFeed) {
  load({person("Young"), person("adams"), person("Baker")});
  // field 1, row-col, left 3 right 1, title, records 1-3, a key at the cpi prompt
  EXPECT_TRUE(sort_run(2, "1231CLIENTS" + kEnterKey + kEnterKey + kEnterKey + "x"));
  const State& s = app.state;
  std::string expected = std::string(55, ' ') + "CLIENTS" + kCrLf;  // 60 - 3.5 gives 56
  expected += std::string(55, ' ') + "-------" + kCrLf;
  expected += to_column(to_column(to_column(s.field_captions[2], 55) + s.field_captions[0], 75) +
                            "RECORDIA-PRO (LIST)",
                        110) +
              "03-05-1993" + kCrLf;
  expected += to_column("----------", 55) + "----------" + kCrLf + " " + kCrLf;
  for (int r : {2, 3, 1}) expected += to_column(field(r, 3), 55) + field(r, 1) + kCrLf;
  expected += lf(57) + kCrLf;  // 66 - 5 - 3 = 58 lines
  EXPECT_EQ(printed(), expected);
  EXPECT_EQ(app.printer.line_width(), 255);
  // The job says that the user set the printer to condensed, as the prompt asked, so that a
  // PDF printer prints its rows of 104 columns unbroken, as the printer so set would.
  ASSERT_EQ(printer_sink.jobs().size(), 1u);
  EXPECT_TRUE(printer_sink.jobs()[0].set_condensed);
}

TEST_F(SortPrintRunTest, RowColPagesHoldFiftySixLines) {
  Records many;
  for (int i = 1; i <= 53; ++i) many.push_back(person("K" + std::to_string(100 + i)));
  load(many);
  EXPECT_TRUE(sort_run(2, "1212T" + kEnterKey + kEnterKey + kEnterKey + "x"));
  const std::string& bytes = printed();
  // The first page: 5 header lines and 51 rows, then LF x 9 and a new line.
  std::size_t at = 0;
  for (int line = 0; line < 5; ++line) at = bytes.find('\n', at) + 1;
  for (int r = 1; r <= 51; ++r) {
    const std::string row_bytes = to_column(field(r, 1), 55) + field(r, 2) + kCrLf;
    ASSERT_EQ(bytes.substr(at, row_bytes.size()), row_bytes) << r;
    at += row_bytes.size();
  }
  const std::string rest = lf(9) + kCrLf + to_column(field(52, 1), 55) + field(52, 2) + kCrLf +
                           to_column(field(53, 1), 55) + field(53, 2) + kCrLf + lf(63) + kCrLf;
  EXPECT_EQ(bytes.substr(at), rest);  // the second page: 2 rows, then 66 - 2 lines
}

TEST_F(SortPrintRunTest, RowColDateMovesToANewLineAfterALongFileName) {
  std::filesystem::create_directory(dir + "/MAILINGS");
  load({person("Young")}, "MAILINGS/CLIENTS-1993");
  EXPECT_TRUE(sort_run(2, "1212AB" + kEnterKey + kEnterKey + kEnterKey + "x"));
  const std::string tail =
      "RECORDIA-PRO (MAILINGS/CLIENTS-1993)" + kCrLf + std::string(109, ' ') + "03-05-1993" + kCrLf;
  EXPECT_NE(printed().find(tail), std::string::npos);
  EXPECT_EQ(printed().substr(0, 62), std::string(58, ' ') + "AB" + kCrLf);  // 60 - 1 = 59
}

TEST_F(SortPrintRunTest, SortPrintSpecialLabelsUseOnlyTheNumbersOfLines) {
  struct Case {
    const char* lines_to_print;
    const char* lines_to_skip;
    double label_length;
    std::vector<int> fields;
    std::string skip;
  };
  const Case cases[] = {
      {"4", "2", 5, {1, 2, 3, 4}, lf(1) + kCrLf},  // 6 lines per label
      {"3", "3", 5, {1, 2, 3}, lf(2) + kCrLf},
      {"6", "1", 6, {1, 2, 3, 4, 5, 6}, " " + kCrLf},
      {"", "0", 0, {1}, ""},  // empty prints one line, no skip
      {"0", "-1", 0, {1}, ""},
      {"9", "0", 0, {1, 2, 3, 4, 5, 6}, ""},  // more than six prints all six
  };
  load(kFive);
  for (const Case& c : cases) {
    printer_sink.clear();
    app.state.lines_to_print = c.lines_to_print;
    app.state.lines_to_skip = c.lines_to_skip;
    app.state.special_label_length = c.label_length;
    EXPECT_TRUE(sort_run(0, "12" + kEnterKey + "3" + kEnterKey + "x"));
    std::string expected;
    for (int r : {2, 3}) {  // adams, Baker
      for (int k : c.fields) expected += field(r, k) + kCrLf;
      expected += c.skip;
    }
    EXPECT_EQ(printed(), expected) << c.lines_to_print << "/" << c.lines_to_skip;
  }
}

TEST_F(SortPrintRunTest, LabelRunsPrintEachRecordInKeyOrderWithThePrintModule) {
  load(kFive);
  EXPECT_TRUE(sort_run(1, "1" + kEnterKey + kEnterKey + "x"));
  EXPECT_EQ(printed(), printed_by(print_standard_label, kFiveSorted));
  std::vector<std::string> ra_runs;
  for (int mode = 3; mode <= 5; ++mode) {
    printer_sink.clear();
    const int ra_label_type = mode - 2;
    EXPECT_TRUE(sort_run(mode, "2" + kEnterKey + kEnterKey + "x", ra_label_type));
    // Field 2 is "<name> 2": the same order as field 1.
    app.state.ra_label_type = ra_label_type;
    EXPECT_EQ(printed(), printed_by(print_special_label, kFiveSorted)) << mode;
    ra_runs.push_back(printed());
  }
  // The three return-address kinds print three different layouts.
  EXPECT_NE(ra_runs[0], ra_runs[1]);
  EXPECT_NE(ra_runs[1], ra_runs[2]);
  EXPECT_NE(ra_runs[0], ra_runs[2]);
}

TEST_F(SortPrintRunTest, ScreensOfTheRun) {
  load(kFive);
  app.state.sort_character_count = 7.5;
  EXPECT_FALSE(sort_run(2, ""));
  EXPECT_EQ(text_at(1, 1, 18), "Total Records=  5 ");
  EXPECT_EQ(text_at(10, 20, 43), "1) Sort by left 7.5 characters at field # 1");
  EXPECT_EQ(text_at(15, 20, 43), "6) Sort by left 7.5 characters at field # 6");
  EXPECT_EQ(text_at(18, 20, 26), "          Press [1] to [6]");
  EXPECT_EQ(cell(9, 19).ch, 223);
  EXPECT_EQ(cell(16, 62).ch, 220);
  EXPECT_EQ(cell(9, 18).ch, 219);
  EXPECT_EQ(cell(16, 63).ch, 219);
  EXPECT_EQ(cell(17, 17).ch, 223);
  EXPECT_EQ(cell(17, 62).ch, 223);
  EXPECT_EQ(cell(10, 17).ch, 219);
  const Attribute highlight{static_cast<std::uint8_t>(app.state.highlight_colours.foreground),
                            static_cast<std::uint8_t>(app.state.highlight_colours.background & 7),
                            false};
  EXPECT_EQ(cell(12, 20).attr, highlight);
  EXPECT_EQ(cell(18, 37).attr, highlight);
  EXPECT_EQ(cell(18, 44).attr, highlight);

  // A key outside 1 to 6 gives the error signal; the listing style screen comes next.
  const auto tones_before = terminal.tones().size();
  terminal.type("71");
  try {
    sort_print_run(app, SortPrintMode::listing);
  } catch (const ScriptEnded&) {
  }
  ASSERT_EQ(terminal.tones().size(), tones_before + 2);
  EXPECT_EQ(terminal.tones().back(), (ScriptedTerminal::Tone{800, 2}));
}

TEST_F(SortPrintRunTest, ListingStyleScreenAndColumnChoice) {
  load(kFive);
  EXPECT_FALSE(sort_run(2, "1"));
  EXPECT_EQ(text_at(1, 1, 18), "TOTAL RECORDS=  5 ");
  EXPECT_EQ(text_at(1, 60, 19), "SORT ARRAY=  10000 ");
  EXPECT_EQ(text_at(10, 20, 39), "1) Print block listing of entire record");
  EXPECT_EQ(text_at(11, 20, 42), "2) Print row-col listing of any two fields");

  // 9 beeps; 2; 7 beeps and blanks the answer; 4; Esc at the right column goes back to
  // the left column; 5 then 6; a title.
  const int beeps = terminal.beeps();
  EXPECT_FALSE(sort_run(2, "19274" + kEscKey + "56"));
  EXPECT_EQ(terminal.beeps(), beeps + 2);
  EXPECT_EQ(text_at(12, 20, 38), std::string(38, '\xC4'));
  EXPECT_EQ(text_at(13, 20, 37), "Press (1-6) for left  column field: 5");
  EXPECT_EQ(text_at(14, 20, 37), "Press (1-6) for right column field: 6");
  EXPECT_EQ(text_at(25, 1, 13), "Enter Title: ");
}

TEST_F(SortPrintRunTest, RefusedRecordNumbersShowTheirMessages) {
  load(kFive);
  // A first record of 0 is refused like one past the record count.
  for (const std::string first : {"0", "6", "-1", ".5", "5.5"}) {
    const auto tones = terminal.tones().size();
    EXPECT_FALSE(sort_run(1, "1" + first + kEnterKey));
    EXPECT_EQ(terminal.tones().size(), tones + 2) << first;
    EXPECT_EQ(text_at(3, 5, 69),
              "The starting record number must be lower than the SORT ARRAY setting.")
        << first;
    EXPECT_TRUE(cell(3, 5).attr.blink);
    EXPECT_EQ(text_at(5, 18, 44), "Press any key to re-enter, or [ESC] for menu");
    EXPECT_EQ(text_at(20, 20, 45), std::string(45, ' '));
  }
  // First 4 and last 2: the second message although the arrays are not the cause; a key
  // blanks the messages and asks again.
  EXPECT_FALSE(sort_run(1, "14" + kEnterKey + "2" + kEnterKey));
  EXPECT_EQ(text_at(3, 10, 63), "The highest record number cannot exceed the SORT ARRAY setting.");
  EXPECT_TRUE(cell(3, 10).attr.blink);
  EXPECT_FALSE(sort_run(1, "14" + kEnterKey + "2" + kEnterKey + "x"));
  EXPECT_EQ(row(3), std::string(80, ' '));
  EXPECT_EQ(row(5), std::string(80, ' '));
  EXPECT_EQ(text_at(21, 20, 39), "Enter  ending  record number to print: ");
  EXPECT_TRUE(printed().empty());

  // A fraction counts as the whole number it stands for: .7 is record 1, 2.5 is record 2.
  EXPECT_TRUE(sort_run(2, "11.7" + kEnterKey + "2.5" + kEnterKey + "x"));
  EXPECT_EQ(printed(), block(2) + block(1) + lf(66 - 14 - 1) + kCrLf);
}

TEST_F(SortPrintRunTest, SortArrayCapacityLimitsTheRange) {
  // A record count of 12000 (the file holds three records; a count file saying so would be
  // corrected on opening, so the count is set in memory).
  load({person("Young"), person("adams"), person("Baker")});
  run("LIST");
  app.state.next_record_number = 12001;
  ASSERT_EQ(app.state.record_count(), 12000);
  EXPECT_FALSE(sort_run(2, "1110000" + kEnterKey));
  EXPECT_NE(text_at(3, 5, 30).find("starting"), std::string::npos);
  EXPECT_FALSE(sort_run(2, "111" + kEnterKey + "10001" + kEnterKey));
  EXPECT_EQ(text_at(3, 10, 63), "The highest record number cannot exceed the SORT ARRAY setting.");

  // 10000 passes; loading stops at the end of the file and only the three records loaded
  // are printed, never entries an earlier run left in the arrays.
  for (std::size_t i = 4; i <= 10000; ++i) app.state.record_number_array[i] = 2;
  EXPECT_TRUE(sort_run(2, "111" + kEnterKey + "10000" + kEnterKey + "x"));
  EXPECT_EQ(printed(), block(2) + block(3) + block(1) + lf(66 - 21 - 1) + kCrLf);

  // With 10 characters the arrays hold 5000.
  app.state.sort_character_count = 10;
  app.state.sort_array_size = 5000;
  app.state.create_sort_arrays();
  EXPECT_FALSE(sort_run(2, "111" + kEnterKey + "5001" + kEnterKey));
  EXPECT_EQ(text_at(3, 10, 20), "The highest record n");
}

TEST_F(SortPrintRunTest, EscBeforePrintingEndsTheRunWithoutPrinting) {
  load(kFive);
  const std::string paths[] = {
      kEscKey,                                                // sort field screen
      "1" + kEscKey,                                          // listing style
      "12" + kEscKey,                                         // left column
      "123" + kEscKey + kEscKey,                              // right column, then left column
      "1234" + kEscKey,                                       // title
      "11" + kEscKey,                                         // first record
      "110" + kEnterKey + kEscKey,                            // first record refused
      "11" + kEnterKey + kEscKey,                             // last record
      "11" + kEnterKey + "9" + kEnterKey + kEscKey,           // last record refused
      "11" + kEnterKey + kEnterKey + kEscKey,                 // printer ready
      "1234T" + kEnterKey + kEnterKey + kEnterKey + kEscKey,  // cpi prompt
  };
  for (const std::string& keys : paths) {
    EXPECT_TRUE(sort_run(2, keys)) << keys;
    EXPECT_TRUE(terminal.script_done()) << keys;
    EXPECT_TRUE(printed().empty()) << keys;
  }
}

TEST_F(SortPrintRunTest, AKeyStopsThePrintingBeforeTheNextRecord) {
  load(kFive);
  terminal.type("11" + kEnterKey + kEnterKey + "x");
  terminal.type_ahead("s");
  EXPECT_TRUE(sort_run(2, ""));
  EXPECT_TRUE(printed().empty());  // no entry and no page feed
  EXPECT_EQ(row(25), std::string(80, ' '));
  EXPECT_FALSE(app.data_file.records.is_open());
}

}  // namespace
}  // namespace recordia::testing
