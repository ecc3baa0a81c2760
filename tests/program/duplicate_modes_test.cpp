// The command-line modes of the duplicate finder over whole data files: --duplicates as text
// and CSV, --merge and its undo, the import's count of records that are already there, and
// their errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/modes/duplicates_mode.h"
#include "app/modes/history_mode.h"
#include "app/modes/import_mode.h"
#include "app/modes/merge_mode.h"
#include "support/program_fixture.h"

namespace recordia::testing {
namespace {

using Fields = std::array<std::string, 6>;

class DuplicateModesTest : public ProgramTest {
 protected:
  // A data file of layout MAIL-2 (NAME, COMPANY, ADDRESS, CITY,ST., ZIP CODE, LAST NM.).
  void make_mail2(const std::string& name, const std::vector<Fields>& records) {
    make_data_file(name, records);
    write(name + ".DAT", read("RCPR.DAT"));
    write(name + ".FLD", "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n2\r\n");
  }
  int duplicates(std::vector<std::string> args, DuplicatesOptions options = {}) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status =
        duplicates_mode(posix_file_system(), args, RECORDIA_SOURCE_DATA_DIR, options);
    out = ::testing::internal::GetCapturedStdout();
    messages = ::testing::internal::GetCapturedStderr();
    return status;
  }
  int merge(std::vector<std::string> args) {
    ::testing::internal::CaptureStderr();
    const int status = merge_mode(posix_file_system(), args);
    messages = ::testing::internal::GetCapturedStderr();
    return status;
  }
  int import(std::vector<std::string> args, ImportOptions options = {}) {
    ::testing::internal::CaptureStderr();
    const int status = import_mode(posix_file_system(), args, RECORDIA_SOURCE_DATA_DIR, options);
    messages = ::testing::internal::GetCapturedStderr();
    return status;
  }
  std::string stored(const std::string& name, long n) {
    return read(name).substr(static_cast<std::size_t>(n - 1) * 300, 300);
  }
  std::string out, messages;
};

const std::vector<Fields> kClients = {
    {"John Smith", "", "12 Main Street", "Denver, CO", "80202", "Smith"},
    {"Ann Lee", "Harbour Books", "3 Elm Road", "Boulder, CO", "80301", "Lee"},
    {"Jon Smith", "", "12 Main St.", "Denver, CO", "", ""},
    {"Jane Smith", "", "12 Main St", "Denver, CO", "80202", "Smith"},
};

TEST_F(DuplicateModesTest, TheReportAsTextAndAsCsv) {
  make_mail2("CLIENTS", kClients);
  ASSERT_EQ(duplicates({"clients"}), 0) << messages;
  EXPECT_EQ(
      out,
      "group 1: duplicate, score 1.00\n"
      "  record 1: John Smith | 12 Main Street | Denver, CO | 80202 | Smith\n"
      "    like record 3: name, street, house number, place\n"
      "  record 3: Jon Smith | 12 Main St. | Denver, CO\n"
      "    like record 1: name, street, house number, place\n"
      "\n"
      "group 2: household, score 0.77\n"
      "  record 1: John Smith | 12 Main Street | Denver, CO | 80202 | Smith\n"
      "    like record 4: family name, another given name, street, house number, postcode, place\n"
      "  record 3: Jon Smith | 12 Main St. | Denver, CO\n"
      "    like record 4: family name, another given name, street, house number, place\n"
      "  record 4: Jane Smith | 12 Main St | Denver, CO | 80202 | Smith\n"
      "    like record 3: family name, another given name, street, house number, place\n"
      "\n"
      "CLIENTS: 1 group of duplicates (2 records), 1 household (3 records) among 4 records\n");
  EXPECT_EQ(messages, "");

  // The CSV holds the rows alone; its summary goes to standard error.
  DuplicatesOptions csv;
  csv.format = "csv";
  ASSERT_EQ(duplicates({"CLIENTS"}, csv), 0) << messages;
  EXPECT_EQ(messages,
            "recordia: CLIENTS: 1 group of duplicates (2 records), 1 household (3 records) among "
            "4 records\n");
  EXPECT_EQ(out.substr(0, out.find('\n', out.find('\n') + 1) + 1),
            "group,record,score,kind,reason\r\n"
            "1,1,1.00,duplicate,\"like record 3: name, street, house number, place\"\r\n");
  EXPECT_NE(out.find("2,4,0.77,household,\"like record 3: family name, another given name,"),
            std::string::npos)
      << out;
}

TEST_F(DuplicateModesTest, NoGroupsIsNoFailure) {
  make_mail2("CLIENTS", {kClients[0], kClients[1]});
  EXPECT_EQ(duplicates({"CLIENTS"}), 0);
  EXPECT_EQ(out, "CLIENTS: no duplicates among 2 records\n");
  EXPECT_EQ(messages, "");
  make_mail2("EMPTY", {});
  EXPECT_EQ(duplicates({"EMPTY"}), 0);
  EXPECT_EQ(out, "EMPTY: no duplicates among 0 records\n");
}

TEST_F(DuplicateModesTest, UsageErrorsAndALayoutWithoutNamesAndAddresses) {
  make_mail2("CLIENTS", kClients);
  const struct {
    DuplicatesOptions options;
    const char* message;
  } cases[] = {
      {{"html", {}, {}, false}, "recordia: --format html: text or csv\n"},
      {{{}, "1.5", {}, false}, "recordia: --threshold 1.5: not a number from 0 to 1\n"},
      {{{}, "x", {}, false}, "recordia: --threshold x: not a number from 0 to 1\n"},
      {{{}, {}, "name=7", false},
       "recordia: CLIENTS: --fields: \"name=7\" is not PART=N with N a field 1 to 6\n"},
      {{{}, {}, "name=1", false},
       "recordia: CLIENTS: --fields name=1: name a name or company field and a street, place "
       "or postcode field\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(duplicates({"CLIENTS"}, c.options), 2);
    EXPECT_EQ(messages, c.message);
    EXPECT_EQ(out, "");
  }
  EXPECT_EQ(duplicates({"NOSUCH"}), 1);
  EXPECT_EQ(messages, "recordia: no data file NOSUCH\n");

  // GENERIC (FIELD #1 ...) says nothing of what the fields hold: --fields names them.
  make_mail2("PLAIN", kClients);
  write("PLAIN.FLD", "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n3\r\n");
  EXPECT_EQ(duplicates({"PLAIN"}), 2);
  EXPECT_NE(messages.find("name them with --fields"), std::string::npos) << messages;
  DuplicatesOptions named;
  named.fields = "name=1,street=3,place=4,postcode=5,family=6";
  EXPECT_EQ(duplicates({"PLAIN"}, named), 0) << messages;
  EXPECT_NE(out.find("group 1: duplicate"), std::string::npos) << out;
}

TEST_F(DuplicateModesTest, MergeFillsTheEmptyFieldsOfAAndDeletesB) {
  make_mail2("CLIENTS", kClients);
  const std::string before = read("CLIENTS");
  ASSERT_EQ(merge({"clients", "3", "1"}), 0) << messages;
  EXPECT_EQ(messages,
            "recordia: merged record 1 into record 3 of CLIENTS (fields 5, 6 from record 1); "
            "record 1 is deleted\n");
  EXPECT_EQ(stored("CLIENTS", 3),
            record({"Jon Smith", "", "12 Main St.", "Denver, CO", "80202", "Smith"}));
  EXPECT_EQ(stored("CLIENTS", 1), std::string(300, ' '));
  EXPECT_EQ(read("CLIENTS").size(), before.size());
  EXPECT_EQ(read("CLIENTS.CNT"), "5\r\n");
  EXPECT_EQ(read("CLIENTS").substr(300, 300), before.substr(300, 300));
  EXPECT_FALSE(exists("CLIENTS.JNL"));
}

TEST_F(DuplicateModesTest, UndoGivesBothRecordsOfAMergeBackByteForByte) {
  make_mail2("CLIENTS", kClients);
  const std::string records = read("CLIENTS"), count = read("CLIENTS.CNT");
  ASSERT_EQ(merge({"CLIENTS", "3", "1"}), 0) << messages;
  const std::string merged = read("CLIENTS");
  ASSERT_NE(merged, records);

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(undo_mode(posix_file_system(), {"CLIENTS"}, RECORDIA_SOURCE_DATA_DIR), 0);
  const std::string undone = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(undone.find("merge 1 into 3"), std::string::npos) << undone;
  EXPECT_EQ(read("CLIENTS"), records);
  EXPECT_EQ(read("CLIENTS.CNT"), count);

  // And --redo merges them again, as the merge left them.
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(redo_mode(posix_file_system(), {"CLIENTS"}, RECORDIA_SOURCE_DATA_DIR), 0);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(read("CLIENTS"), merged);
}

TEST_F(DuplicateModesTest, MergeRefusesWhatItCannotMergeAndChangesNothing) {
  make_mail2("CLIENTS", kClients);
  ASSERT_EQ(merge({"CLIENTS", "3", "1"}), 0);
  const std::string before = read("CLIENTS");
  const struct {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{"CLIENTS", "2", "2"},
       2,
       "recordia: --merge: records A and B are the same record; nothing merged\n"},
      {{"CLIENTS", "2", "x"},
       2,
       "recordia: usage: recordia --merge NAME A B (A and B record numbers)\n"},
      {{"CLIENTS", "0", "2"},
       2,
       "recordia: usage: recordia --merge NAME A B (A and B record numbers)\n"},
      {{"CLIENTS", "2"},
       2,
       "recordia: usage: recordia --merge NAME A B (A and B record numbers)\n"},
      {{"CLIENTS", "2", "5"}, 1, "recordia: CLIENTS has no record 5 (4 records); nothing merged\n"},
      {{"CLIENTS", "2", "1"},
       1,
       "recordia: record 1 of CLIENTS is blank (deleted); nothing merged\n"},
      {{"NOSUCH", "1", "2"}, 1, "recordia: no data file NOSUCH\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(merge(c.args), c.status) << c.message;
    EXPECT_EQ(messages, c.message);
    EXPECT_EQ(read("CLIENTS"), before);
  }
}

TEST_F(DuplicateModesTest, TheImportCountsRecordsAlreadyThereAndCanLeaveThemOut) {
  make_mail2("CLIENTS", kClients);
  write("new.csv",
        "NAME,COMPANY,ADDRESS,\"CITY,ST.\",ZIP CODE,LAST NM.\r\n"
        "John Smith,,12 Main St,\"Denver, CO\",80202,Smith\r\n"
        "Bob Jones,,7 Oak Ave,\"Austin, TX\",78701,Jones\r\n"
        "ANN LEE,HARBOUR BOOKS,3 ELM RD,\"BOULDER, CO\",80301,\r\n");
  const std::string before = read("CLIENTS");
  ImportOptions skip;
  skip.skip_duplicates = true;
  // A dry run says the same on standard output and writes nothing.
  ImportOptions dry = skip;
  dry.dry_run = true;
  ::testing::internal::CaptureStdout();
  ASSERT_EQ(import({"CLIENTS", "new.csv"}, dry), 0) << messages;
  const std::string shown = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(shown.find("new.csv: 2 records look like records already in CLIENTS; would be left "
                       "out:\n  record 1 of new.csv (John Smith"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("would import 1 record into CLIENTS as record 5; dry run, nothing "
                       "written\n"),
            std::string::npos)
      << shown;
  EXPECT_EQ(read("CLIENTS"), before);

  ASSERT_EQ(import({"CLIENTS", "new.csv"}, skip), 0) << messages;
  EXPECT_EQ(messages,
            "recordia: new.csv: 2 records look like records already in CLIENTS; left out:\n"
            "recordia:   record 1 of new.csv (John Smith | 12 Main St | Denver, CO | 80202 | "
            "Smith) is like record 1\n"
            "recordia:   record 3 of new.csv (ANN LEE | HARBOUR BOOKS | 3 ELM RD | BOULDER, CO | "
            "80301) is like record 2\n"
            "recordia: imported 1 record into CLIENTS as record 5\n");
  EXPECT_EQ(read("CLIENTS"),
            before + record({"Bob Jones", "", "7 Oak Ave", "Austin, TX", "78701", "Jones"}));
  EXPECT_EQ(read("CLIENTS.CNT"), "6\r\n");

  // Without --skip-duplicates they are imported (again: the history knows the file), and
  // said to be there already.
  ImportOptions again;
  again.again = true;
  ASSERT_EQ(import({"CLIENTS", "new.csv"}, again), 0) << messages;
  EXPECT_EQ(messages.substr(0, messages.find('\n') + 1),
            "recordia: new.csv: 3 records look like records already in CLIENTS "
            "(--skip-duplicates leaves them out):\n");
  EXPECT_NE(messages.find("recordia:   record 2 of new.csv (Bob Jones | 7 Oak Ave | Austin, TX | "
                          "78701 | Jones) is like record 5\n"),
            std::string::npos)
      << messages;
  EXPECT_NE(messages.find("recordia: imported 3 records into CLIENTS as records 6 to 8\n"),
            std::string::npos)
      << messages;

  // A layout that does not tell names and addresses: --skip-duplicates cannot be kept.
  write("CLIENTS.FLD", "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n3\r\n");
  const std::string imported = read("CLIENTS");
  skip.again = true;
  EXPECT_EQ(import({"CLIENTS", "new.csv"}, skip), 2);
  EXPECT_NE(messages.find("name them with --fields"), std::string::npos) << messages;
  EXPECT_NE(messages.find("; nothing imported\n"), std::string::npos) << messages;
  EXPECT_EQ(read("CLIENTS"), imported);
}

TEST_F(DuplicateModesTest, ThePrintedListing) {
  make_mail2("CLIENTS", kClients);
  ::setenv("RECORDIA_PRINTER", (dir + "/printed.prn").c_str(), 1);
  DuplicatesOptions print;
  print.print = true;
  const int status = duplicates({"CLIENTS"}, print);
  ::unsetenv("RECORDIA_PRINTER");
  ASSERT_EQ(status, 0) << messages;
  EXPECT_EQ(out, "");
  const std::string printed = read("printed.prn");
  // One page of 66 lines: each line ends with 13 10, the feeds are 10 alone.
  std::size_t lines = 0;
  for (char c : printed) lines += c == '\n' ? 1 : 0;
  EXPECT_EQ(lines, 66u);
  EXPECT_EQ(printed.substr(0, 33), "RECORDIA-PRO DUPLICATE REPORT (CL");
  EXPECT_NE(printed.find("\r\nGROUP 1  DUPLICATE  SCORE 1.00\r\n    1        John Smith | 12 Main "
                         "Street | Denver, CO | 80202 | Smith\r\n             like record 3: "),
            std::string::npos)
      << printed;
  EXPECT_NE(messages.find("printed the duplicate report of CLIENTS"), std::string::npos)
      << messages;
}

TEST_F(DuplicateModesTest, TheListingNeverGoesIntoAFileOfTheDataFile) {
  // By its name, or by a hard link of another name: error 64, and the file keeps its bytes.
  make_mail2("CLIENTS", kClients);
  std::filesystem::create_hard_link(dir + "/CLIENTS", dir + "/link.prn");
  for (const char* name : {"CLIENTS.CNT", "link.prn"}) {
    SCOPED_TRACE(name);
    const std::string before = read(name);
    ::setenv("RECORDIA_PRINTER", (dir + "/" + name).c_str(), 1);
    DuplicatesOptions print;
    print.print = true;
    const int status = duplicates({"CLIENTS"}, print);
    ::unsetenv("RECORDIA_PRINTER");
    EXPECT_EQ(status, 1) << messages;
    EXPECT_NE(messages.find("the duplicate report was not printed: error 64"), std::string::npos)
        << messages;
    EXPECT_EQ(read(name), before);
  }
}

TEST_F(DuplicateModesTest, TheListingKeepsARecordsTwoLinesOnOnePage) {
  std::vector<Fields> records;
  for (int i = 0; i < 40; ++i) {
    const std::string street = std::to_string(i + 1) + " Main Street";
    records.push_back({"John Smith", "", street, "Denver, CO", "80202", "Smith"});
    records.push_back({"Jon Smith", "", street, "Denver, CO", "80202", "Smith"});
  }
  make_mail2("CLIENTS", records);
  ::setenv("RECORDIA_PRINTER", (dir + "/printed.prn").c_str(), 1);
  DuplicatesOptions print;
  print.print = true;
  const int status = duplicates({"CLIENTS"}, print);
  ::unsetenv("RECORDIA_PRINTER");
  ASSERT_EQ(status, 0) << messages;
  // The lines of the listing, a page each 66: 4 header lines, then 40 groups of 4 lines.
  std::vector<std::string> lines;
  std::string line;
  for (char c : read("printed.prn")) {
    if (c == '\r') continue;
    if (c != '\n') {
      line += c;
      continue;
    }
    lines.push_back(line);
    line.clear();
  }
  ASSERT_EQ(lines.size() % 66, 0u);
  EXPECT_EQ(lines.size(), 4 * 66u);
  for (std::size_t page = 0; page < lines.size() / 66; ++page) {
    // 56 printed lines at most, then the feed; no page starts with the second line of a record.
    EXPECT_EQ(lines[page * 66 + 56], "") << "page " << page + 1;
    EXPECT_NE(lines[page * 66].substr(0, 13), std::string(13, ' ')) << "page " << page + 1;
  }
}

}  // namespace
}  // namespace recordia::testing
