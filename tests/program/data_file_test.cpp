// Opening data files: new and existing ones, the count file and its rebuilding.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "app/data_file_prompt.h"
#include "support/program_fixture.h"

namespace recordia::testing {
namespace {

class DataFileTest : public ProgramTest {
 protected:
  std::vector<std::array<std::string, 6>> records(int n) {
    std::vector<std::array<std::string, 6>> out;
    for (int i = 1; i <= n; ++i)
      out.push_back({"R" + std::to_string(i), "NAME", "ADDR", "CITY", "ZIP", "LAST"});
    return out;
  }
};

TEST_F(DataFileTest, MissingCountFileIsRebuiltFromTheRecordFile) {
  make_data_file("CLIENTS", records(25));
  std::filesystem::remove(dir + "/CLIENTS.CNT");
  run("CLIENTS");
  EXPECT_EQ(read("CLIENTS.CNT"), "26\r\n");
  EXPECT_EQ(text_at(2, 74, 4), " 25 ");

  // Opened again without its count file: the counting screen, in the colours in force.
  std::filesystem::remove(dir + "/CLIENTS.CNT");
  console.set_colour(14, 4);
  load_data_file(app, app.data_file);
  EXPECT_EQ(text_at(12, 26, 31), "Loading and Counting Records...");
  EXPECT_EQ(cell(12, 26).attr, (Attribute{14, 4, false}));
  EXPECT_EQ(cell(1, 1).attr, (Attribute{14, 4, false}));
  EXPECT_EQ(read("CLIENTS.CNT"), "26\r\n");
  EXPECT_EQ(app.state.next_record_number, 26);
}

TEST_F(DataFileTest, AShortLastRecordDoesNotCount) {
  // A data file (it has its settings) whose last append was cut short; without any
  // companion file the record file would be no data file at all.
  write("CLIENTS", std::string(3010, 'x'));
  write("CLIENTS.DAT", read("RCPR.DAT"));
  run("CLIENTS");
  EXPECT_EQ(read("CLIENTS.CNT"), "11\r\n");
  EXPECT_EQ(app.state.next_record_number, 11);
}

TEST_F(DataFileTest, CountFileBehindTheRecordFileIsCorrectedSoNoAppendOverwrites) {
  make_data_file("CLIENTS", records(5));
  write("CLIENTS.CNT", "3\r\n");
  run("CLIENTS");
  EXPECT_EQ(app.state.next_record_number, 6);
  EXPECT_EQ(read("CLIENTS.CNT"), "6\r\n");
}

TEST_F(DataFileTest, ACountFileAheadOfTheRecordFileIsCorrectedSoAnAppendLeavesNoHole) {
  // A record file of 10 records, and one of 10 records and a short last record.
  for (const std::size_t extra : {0u, 10u}) {
    for (const std::string count : {"999\r\n", "1E30\r\n", "12\r\n", "2147483648\r\n"}) {
      SCOPED_TRACE(count + " with " + std::to_string(extra) + " bytes more");
      make_data_file("CLIENTS", records(10));
      write("CLIENTS", read("CLIENTS") + std::string(extra, 'x'));
      write("CLIENTS.CNT", count);
      terminal.type("1NEW\r\r\r\r\r\rS");
      run("CLIENTS");
      // Opening rewrote the count file, and the add came right after record 10.
      EXPECT_EQ(read("CLIENTS.CNT"), "12\r\n");
      EXPECT_EQ(read("CLIENTS").size(), 3300u);
      EXPECT_EQ(read("CLIENTS").substr(3000, 50), field_text("NEW"));
    }
  }
}

TEST_F(DataFileTest, AnAppendThatFailsIsCutOffAndTheCountStays) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction old_action {};
  ::sigaction(SIGXFSZ, &ignore, &old_action);
  // A file size limit lets the new record be written only in part (100 of its 300 bytes),
  // then refuses the rest, as a disk that fills up during the write does.
  for (const std::size_t extra : {0u, 10u}) {
    SCOPED_TRACE(std::to_string(extra) + " bytes of a short last record");
    make_data_file("CLIENTS", records(10));
    const std::string whole = read("CLIENTS");
    write("CLIENTS", whole + std::string(extra, 'x'));
    write("CLIENTS.CNT", "11\r\n");
    struct rlimit old_limit {};
    ::getrlimit(RLIMIT_FSIZE, &old_limit);
    struct rlimit limit = old_limit;
    limit.rlim_cur = 3100;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    terminal.type("1NEW\r\r\r\r\r\rS");
    run("CLIENTS");
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    EXPECT_EQ(text_at(25, 10, 58), "Error  61 . Not saved: press any key, then S to save again");
    // The failed add is taken back whole: the file is as it was, a short last record too.
    EXPECT_EQ(read("CLIENTS"), whole + std::string(extra, 'x'));
    EXPECT_EQ(read("CLIENTS.CNT"), "11\r\n");
    EXPECT_EQ(app.state.next_record_number, 11);
    // With room again, the record is added as record 11.
    terminal.type("1NEW\r\r\r\r\r\rS");
    resume();
    EXPECT_EQ(read("CLIENTS").substr(0, 3000), whole);
    EXPECT_EQ(read("CLIENTS").size(), 3300u);
    EXPECT_EQ(read("CLIENTS").substr(3000, 50), field_text("NEW"));
    EXPECT_EQ(read("CLIENTS.CNT"), "12\r\n");
  }
  ::sigaction(SIGXFSZ, &old_action, nullptr);
}

TEST_F(DataFileTest, SetupFileMissingButFieldNameFileExistsRewritesBoth) {
  write("CLIENTS", "");
  write("CLIENTS.FLD", "\"A\"\r\n\"B\"\r\n\"C\"\r\n\"D\"\r\n\"E\"\r\n\"F\"\r\n4\r\n");
  run("CLIENTS");
  // Opening writes the field-name file from the (still empty) names in memory.
  EXPECT_EQ(read("CLIENTS.FLD"), "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n0\r\n");
  EXPECT_EQ(app.state.preset_title, "MAIL-1");
}

TEST_F(DataFileTest, ADamagedSetupFileIsRewrittenButTheFieldNamesStayTheirOwn) {
  // Another data file's names are in memory when CLIENTS, whose setup file ends early, opens.
  make_data_file("OTHER", {});
  write("OTHER.FLD", "\"X\"\r\n\"X\"\r\n\"X\"\r\n\"X\"\r\n\"X\"\r\n\"X\"\r\n6\r\n");
  run("OTHER");
  const std::string own =
      "\"KUNDE   \"\r\n\"FIRMA   \"\r\n\"STRASSE \"\r\n\"ORT     \"\r\n"
      "\"PLZ     \"\r\n\"NAME    \"\r\n6\r\n";
  write("CLIENTS", "");
  write("CLIENTS.DAT", read("RCPR.DAT").substr(0, 20));  // damaged: it ends in line 2
  write("CLIENTS.FLD", own);
  terminal.type("3CLIENTS\r");
  resume();
  EXPECT_EQ(read("CLIENTS.FLD"), own);
  const std::string setup = read("CLIENTS.DAT");
  EXPECT_EQ(std::count(setup.begin(), setup.end(), '\n'), 11);
  EXPECT_EQ(app.state.field_captions[0], " KUNDE   ");
}

TEST_F(DataFileTest, DefaultSetupFileMissingEverywhereIsError53) {
  std::filesystem::remove(dir + "/RCPR.DAT");
  app.data_dir = dir + "/nowhere";
  run("CLIENTS");
  EXPECT_EQ(text_at(25, 25, 34), "Error  53 . Press any key for menu");
  EXPECT_FALSE(exists("CLIENTS.FLD"));
}

TEST_F(DataFileTest, DefaultSetupFileFromTheInstalledFolderWhenTheCurrentHasNone) {
  std::filesystem::remove(dir + "/RCPR.DAT");
  run("CLIENTS");
  EXPECT_TRUE(exists("CLIENTS.DAT"));
  EXPECT_EQ(read("CLIENTS.CNT"), "1\r\n");
}

TEST_F(DataFileTest, RecordFileThatCannotBeOpenedIsReportedAndNoCountIsWritten) {
  std::filesystem::create_directory(dir + "/CLIENTS");
  make_data_file("OLD", records(7));
  // Get New File from a data file of 7 records to one whose records cannot be counted.
  terminal.type("3clients\r");
  run("OLD");
  EXPECT_EQ(text_at(25, 25, 6), "Error ");
  EXPECT_FALSE(exists("CLIENTS.CNT"));
  // The count of the old file is not taken over: the menu shows -1 records, and an append
  // would be refused (bad record number) rather than written as record 8.
  terminal.type(" ");
  resume();
  EXPECT_EQ(text_at(2, 74, 3), "-1 ");
  EXPECT_EQ(app.state.next_record_number, 0);
}

TEST_F(DataFileTest, SetupFileOfEightLinesCountsAsEndingEarly) {
  write("CLIENTS", "");
  write("CLIENTS.DAT",
        "15,1,7,1,14,1\r\n3\r\n\"2\"\r\n\"5\",\"1\",\"ACME\",5\r\n2\r\n1,0,0,0,0,0,0,0\r\n"
        "\"Y\",\"S\",\"S\",\"S\",\"S\",\"S\",\"S\",\"MAIN "
        "ST\"\r\n\"1\",\"1\",\"1\",\"1\",\"1\",\"1\",\"X\"\r\n");
  run("CLIENTS");
  // The default setup file's values replace colours and options; the company lines survive.
  EXPECT_EQ(app.state.normal_colours.foreground, 7);
  EXPECT_EQ(app.state.auto_record_number_flag, 0);
  EXPECT_EQ(app.state.company_line_1, "ACME");
  EXPECT_EQ(app.state.company_line_2, "MAIN ST");
  EXPECT_EQ(app.state.return_address_colour, "2");
  std::string setup = read("CLIENTS.DAT");
  EXPECT_EQ(std::count(setup.begin(), setup.end(), '\n'), 11);
  EXPECT_NE(setup.find("\"ACME\""), std::string::npos);
}

TEST_F(DataFileTest, LowerCaseNameWithLeadingBlanksAndCaseInsensitiveMatch) {
  make_data_file("clients", records(3));
  run("  Clients");
  EXPECT_EQ(app.state.current_file_name, "CLIENTS");
  EXPECT_EQ(text_at(2, 74, 3), " 3 ");
  // The existing lower-case files are used; companions are matched regardless of case.
  EXPECT_FALSE(exists("CLIENTS"));
}

}  // namespace
}  // namespace recordia::testing

namespace recordia::testing {
namespace {

class DamagedSettingsTest : public ProgramTest {};

TEST_F(DamagedSettingsTest, EmptyBinaryOrHugeSettingsFilesNeverCrash) {
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 37) & 0xFF);
  const std::string contents[] = {"", binary, std::string(3 << 20, '"'), std::string(2 << 20, ','),
                                  "\"x\r\n\"y"};
  for (const std::string& content : contents) {
    write("CLIENTS", "");
    write("CLIENTS.DAT", content);
    write("CLIENTS.FLD", content);
    run("CLIENTS");
    // Whatever items the files yield are taken; the menu comes up and a toggle writes a
    // whole setup file again.
    EXPECT_TRUE(screen_has("Number of records:"));
    terminal.type("5");
    resume();
    std::string setup = read("CLIENTS.DAT");
    EXPECT_EQ(std::count(setup.begin(), setup.end(), '\n'), 11);
  }
}

}  // namespace
}  // namespace recordia::testing
