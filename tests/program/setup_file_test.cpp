// Reading the setup file item by item, the default setup file's three rerouted items, and the
// return-address colour code derived from what was read.
#include "data/setup_file.h"

#include <gtest/gtest.h>

#include "support/program_fixture.h"

namespace recordia::testing {
namespace {

class SetupFileTest : public ProgramTest {
 protected:
  // Line n of a file, without its line end.
  std::string line(const std::string& name, int n) const {
    const std::string bytes = read(name);
    std::size_t at = 0;
    for (int i = 1; i < n; ++i) at = bytes.find("\r\n", at) + 2;
    return bytes.substr(at, bytes.find("\r\n", at) - at);
  }
};

const std::string kFullSetup =
    "15,1,14,4,3,2\r\n"
    "5\r\n"
    "\"3\"\r\n"
    "\"4\",\"2\",\"ACME CO\",5\r\n"
    "7\r\n"
    "1,0,1,6,1,2,3,4\r\n"
    "\"Y\",\"S\",\"E\",\"C\",\"M\",\"S\",\"E\",\"1 MAIN ST\"\r\n"
    "\"10\",\"11\",\"12\",\"13\",\"14\",\"15\",\"MAIL-1\"\r\n"
    "\"TOWN, ST 12345\"\r\n"
    "\"r1\",\"r2\",\"r3\",\"r4\"\r\n"
    "1,2,3.5,4\r\n";

TEST_F(SetupFileTest, EveryItemOfTheElevenLinesGoesToItsPlaceAndIsWrittenBackTheSame) {
  make_data_file("CLIENTS", {});
  write("CLIENTS.DAT", kFullSetup);
  run("CLIENTS");
  const State& s = app.state;
  EXPECT_EQ(s.normal_colours.foreground, 15);
  EXPECT_EQ(s.normal_colours.background, 1);
  EXPECT_EQ(s.highlight_colours.foreground, 14);
  EXPECT_EQ(s.highlight_colours.background, 4);
  EXPECT_EQ(s.frame_colours.foreground, 3);
  EXPECT_EQ(s.frame_colours.background, 2);
  EXPECT_EQ(s.return_address_colour, "3");
  EXPECT_EQ(s.return_address_colour_code, 3);
  EXPECT_EQ(s.lines_to_print, "4");
  EXPECT_EQ(s.lines_to_skip, "2");
  EXPECT_EQ(s.company_line_1, "ACME CO");
  EXPECT_EQ(s.special_label_length, 5);
  EXPECT_EQ(s.colour_scheme_number, 7);
  EXPECT_EQ(s.auto_record_number_flag, 1);
  EXPECT_EQ(s.auto_date_flag, 0);
  EXPECT_EQ(s.field_1_limit_flag, 1);
  // Line colour 5 stands alone on line 2; line 6 holds colour 6 before colours 1 to 4.
  EXPECT_EQ(s.line_colour, (std::array<double, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(s.colour_printing_flag, "Y");
  EXPECT_EQ(s.line_type, (std::array<std::string, 6>{"S", "E", "C", "M", "S", "E"}));
  EXPECT_EQ(s.company_line_2, "1 MAIN ST");
  EXPECT_EQ(s.line_tab, (std::array<std::string, 6>{"10", "11", "12", "13", "14", "15"}));
  EXPECT_EQ(s.company_line_3, "TOWN, ST 12345");
  EXPECT_EQ(s.reserved_setup_texts, (std::array<std::string, 4>{"r1", "r2", "r3", "r4"}));
  EXPECT_EQ(s.reserved_setup_numbers, (std::array<double, 4>{1, 2, 3.5, 4}));
  // A file read whole is trusted and not rewritten; a save writes the same bytes.
  EXPECT_EQ(read("CLIENTS.DAT"), kFullSetup);
  save_settings(app.data_file);
  EXPECT_EQ(read("CLIENTS.DAT"), kFullSetup);
  // The menu comes up in the colours read.
  EXPECT_EQ(cell(2, 4).attr, (Attribute{15, 1, false}));
}

TEST_F(SetupFileTest, AnEmptyReturnAddressColourGivesCodeZero) {
  std::string setup = kFullSetup;
  setup.replace(setup.find("\"3\""), 3, "\"\"");
  make_data_file("CLIENTS", {});
  write("CLIENTS.DAT", setup);
  app.state.return_address_colour_code = 6;
  run("CLIENTS");
  EXPECT_EQ(app.state.return_address_colour, "");
  EXPECT_EQ(app.state.return_address_colour_code, 0);
}

// The default setup file's return-address colour and first two company lines go to the
// reserved texts: a new data file starts with the company lines in memory (none after a fresh
// start), and its own setup file and field-name file are written at once.
TEST_F(SetupFileTest, ANewDataFileTakesTheDefaultSetupButKeepsTheCompanyLinesInMemory) {
  write("RCPR.DAT",
        "15,0,14,0,9,0\r\n2\r\n\"9\"\r\n\"3\",\"1\",\"DEFAULT CO\",3\r\n3\r\n0,1,0,0,0,0,0,0\r\n"
        "\"N\",\"S\",\"S\",\"S\",\"S\",\"S\",\"S\",\"DEFAULT "
        "ST\"\r\n\"1\",\"1\",\"1\",\"1\",\"1\",\"1\",\"\"\r\n");
  run("FRESH");
  const State& s = app.state;
  EXPECT_EQ(s.normal_colours.foreground, 15);
  EXPECT_EQ(s.auto_date_flag, 1);
  EXPECT_EQ(s.lines_to_print, "3");
  EXPECT_EQ(s.company_line_1, "");
  EXPECT_EQ(s.company_line_2, "");
  EXPECT_EQ(s.return_address_colour, "");
  EXPECT_EQ(s.reserved_setup_texts[0], "DEFAULT CO");
  EXPECT_EQ(s.reserved_setup_texts[1], "DEFAULT ST");
  EXPECT_EQ(s.reserved_setup_texts[2], "9");
  EXPECT_EQ(line("FRESH.DAT", 3), "\"\"");
  EXPECT_EQ(line("FRESH.DAT", 4), "\"3\",\"1\",\"\",3");
  EXPECT_EQ(line("FRESH.DAT", 10), "\"DEFAULT CO\",\"DEFAULT ST\",\"9\",\"\"");
  EXPECT_EQ(read("FRESH.FLD"), "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n0\r\n");
  EXPECT_EQ(s.preset_title, "MAIL-1");

  // Get New File to another new data file: the company lines of FRESH go with it.
  app.state.company_line_1 = "MINE";
  app.state.return_address_colour = "2";
  terminal.type("3other\r");
  resume();
  EXPECT_EQ(app.state.company_line_1, "MINE");
  EXPECT_EQ(line("OTHER.DAT", 3), "\"2\"");
  EXPECT_EQ(line("OTHER.DAT", 4), "\"3\",\"1\",\"MINE\",3");
  EXPECT_EQ(app.state.return_address_colour_code, 2);
}

}  // namespace
}  // namespace recordia::testing
