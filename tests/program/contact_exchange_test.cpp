// Contacts in and out through the command-line modes: an address book's CSV file into an
// existing data file by its captions, --dry-run writing nothing, --map, and vCard out and
// back in.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/modes/export_mode.h"
#include "app/modes/import_mode.h"
#include "support/program_fixture.h"

namespace recordia::testing {
namespace {

namespace fs = std::filesystem;

class ContactExchangeTest : public ProgramTest {
 protected:
  // The home country is fixed so that the result does not depend on the machine: the United States
  // address gets no country in its record, while the French and Greek ones do.
  ContactExchangeTest() { ::setenv("RECORDIA_COUNTRY", "US", 1); }
  ~ContactExchangeTest() override { ::unsetenv("RECORDIA_COUNTRY"); }

  int import(const std::vector<std::string>& args, const ImportOptions& options = {}) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int status = import_mode(posix_file_system(), args, RECORDIA_SOURCE_DATA_DIR, options);
    messages = ::testing::internal::GetCapturedStderr();
    shown = ::testing::internal::GetCapturedStdout();
    return status;
  }
  int export_to(const std::vector<std::string>& args, const ExportOptions& options = {}) {
    ::testing::internal::CaptureStderr();
    int status = export_mode(posix_file_system(), args, RECORDIA_SOURCE_DATA_DIR, options);
    messages = ::testing::internal::GetCapturedStderr();
    return status;
  }
  void copy_demo(const std::string& as = "DEMO") {
    for (const char* extension : {"", ".DAT", ".FLD", ".CNT"})
      fs::copy_file(fs::path(RECORDIA_SOURCE_DATA_DIR) / (std::string("DEMO") + extension),
                    fs::path(dir) / (as + extension));
  }
  // Every file of the folder and its bytes.
  std::map<std::string, std::string> folder() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
      files[entry.path().filename().string()] = read(entry.path().filename().string());
    return files;
  }

  std::string messages, shown;
};

const std::string kGoogle =
    "First Name,Middle Name,Last Name,Organization Name,E-mail 1 - Value,Address 1 - Street,"
    "Address 1 - City,Address 1 - Region,Address 1 - Postal Code,Address 1 - Country,"
    "Address 1 - Extended Address\r\n"
    "Ann,,Lee,Harbour Books,ann@example.org,12 Pier Rd,Portsmouth,NH,03801,United States,Suite "
    "4\r\n"
    "Ren\xC3\xA9"
    "e,,Roux,,,1 rue X,Paris,,75002,France,\r\n"
    "\xCE\x93\xCE\xB9\xCE\xAC\xCE\xBD\xCE\xBD\xCE\xB7\xCF\x82,,"
    "\xCE\xA0\xCE\xB1\xCF\x80\xCE\xB1\xCE\xB4\xCF\x8C\xCF\x80\xCE\xBF\xCF\x85\xCE\xBB\xCE\xBF\xCF"
    "\x82"
    ",,,Odos 5,Athina,,10558,\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1,\r\n";

TEST_F(ContactExchangeTest, AnAddressBookGoesIntoAnExistingDataFileByItsCaptions) {
  copy_demo();
  write("google.csv", kGoogle);
  ASSERT_EQ(import({"DEMO", "google.csv"}), 0) << messages;
  EXPECT_EQ(
      messages,
      "recordia: google.csv, not imported: E-mail 1 - Value\n"
      "recordia: google.csv, 19 characters written with the Latin letters of code page 437\n"
      "recordia: google.csv, left out, as the layout has no place for it: organisation (1 record)\n"
      "recordia: imported 3 records into DEMO as records 31 to 33\n");
  // MAIL-1: the name in NAME/CO., not in ACCT.NO.; a foreign country after the postal code.
  EXPECT_EQ(
      read("DEMO").substr(30 * 300),
      record({"", "Ann Lee", "12 Pier Rd, Suite 4", "Portsmouth, NH", "03801", "Lee"}) +
          record({"",
                  "Ren\x82"
                  "e Roux",
                  "1 rue X", "Paris", "75002 FRANCE", "Roux"}) +
          record({"", "Giannes Papadopoulos", "Odos 5", "Athina", "10558 GREECE", "Papadopoulos"}));
  EXPECT_EQ(read("DEMO.CNT"), "34\r\n");
}

TEST_F(ContactExchangeTest, ADryRunShowsTheFirstFiveRecordsAndWritesNothing) {
  copy_demo();
  std::string csv = "Name,Town\r\n";
  for (int i = 1; i <= 7; ++i)
    csv += "Person " + std::to_string(i) + ",Town " + std::to_string(i) + "\r\n";
  write("people.csv", csv);
  write("google.csv", kGoogle);
  const std::map<std::string, std::string> before = folder();

  ImportOptions dry;
  dry.dry_run = true;
  ASSERT_EQ(import({"DEMO", "people.csv"}, dry), 0) << messages;
  std::string want;
  for (int i = 1; i <= 5; ++i)
    want += "record " + std::to_string(30 + i) + ":\n ACCT.NO.\n NAME/CO. Person " +
            std::to_string(i) + "\n ADDRESS\n CITY,ST. Town " + std::to_string(i) +
            "\n ZIP CODE\n LAST NM.\n";
  want += "would import 7 records into DEMO as records 31 to 37; dry run, nothing written\n";
  EXPECT_EQ(shown, want);
  EXPECT_EQ(messages, "");

  // Into a new data file: the layout it would take, and no file of it made.
  ASSERT_EQ(import({"FRESH", "google.csv"}, dry), 0) << messages;
  EXPECT_EQ(shown.substr(0, shown.find("record 2:")),
            "record 1:\n NAME     Ann Lee\n COMPANY  Harbour Books\n ADDRESS  12 Pier Rd, Suite 4\n"
            " CITY,ST. Portsmouth, NH\n ZIP CODE 03801\n LAST NM. Lee\n");
  EXPECT_NE(shown.find("google.csv, not imported: E-mail 1 - Value\n"), std::string::npos);
  EXPECT_TRUE(shown.ends_with(
      "would import 3 records into FRESH as records 1 to 3; dry run, nothing written\n"));

  // A file with a fault: said, and still nothing written.
  write("bad.csv", "a,b,c,d,e,f,g\r\n");
  const std::map<std::string, std::string> with_bad = folder();
  EXPECT_EQ(import({"DEMO", "bad.csv"}, dry), 1);
  EXPECT_EQ(shown,
            "bad.csv, line 1, column 7: more than 6 columns (a record has 6 fields); "
            "if this row is a header, name each column's field with --map "
            "'HEADER=N,...'; nothing would be imported\n");
  EXPECT_EQ(folder(), with_bad);
  std::map<std::string, std::string> without_bad = folder();
  without_bad.erase("bad.csv");
  EXPECT_EQ(without_bad, before);
}

TEST_F(ContactExchangeTest, AHandMappingPutsColumnsIntoFields) {
  write("list.csv",
        "Kundennr;Kunde;Strasse;Ort;E-Mail\r\n17;Ann Lee;12 Pier Rd;Portsmouth;a@x\r\n");
  ImportOptions options;
  options.map = "Kunde=1,Strasse=3,4=4,kundennr=6";
  ASSERT_EQ(import({"MAPPED", "list.csv"}, options), 0) << messages;
  EXPECT_EQ(messages,
            "recordia: list.csv, not imported: E-Mail\n"
            "recordia: imported 1 record into MAPPED as record 1\n");
  EXPECT_EQ(read("MAPPED"), record({"Ann Lee", "", "12 Pier Rd", "Portsmouth", "", "17"}));
  EXPECT_EQ(read("MAPPED.FLD").substr(read("MAPPED.FLD").rfind('"') + 1), "\r\n2\r\n");

  // A mapping that is wrong is refused before anything is made.
  options.map = "Kunde=7";
  EXPECT_EQ(import({"OTHER", "list.csv"}, options), 2);
  EXPECT_EQ(messages,
            "recordia: --map: \"Kunde=7\" is not HEADER=N (a header or column number, "
            "N a field from 1 to 6); nothing imported\n");
  options.map = "Customer=1";
  EXPECT_EQ(import({"OTHER", "list.csv"}, options), 1);
  EXPECT_EQ(messages,
            "recordia: list.csv, --map: no column has the header \"Customer\"; nothing imported\n");
  EXPECT_FALSE(exists("OTHER"));
  EXPECT_FALSE(exists("OTHER.FLD"));

  // Settings that name nothing known are usage errors.
  ImportOptions encoding;
  encoding.encoding = "ebcdic";
  EXPECT_EQ(import({"OTHER", "list.csv"}, encoding), 2);
  EXPECT_EQ(messages,
            "recordia: --encoding ebcdic: not known (utf-8 or windows-1252); nothing imported\n");
  ExportOptions format;
  format.format = "xls";
  EXPECT_EQ(export_to({"MAPPED", "out.xls"}, format), 2);
  EXPECT_EQ(messages, "recordia: --format xls: not known (csv or vcard)\n");
  EXPECT_FALSE(exists("OTHER"));
  EXPECT_FALSE(exists("out.xls"));
}

TEST_F(ContactExchangeTest, TheDemoDataFileGoesOutAsVcardsAndComesBackTheSame) {
  copy_demo();
  ASSERT_EQ(export_to({"DEMO", "demo.vcf"}), 0) << messages;
  EXPECT_EQ(messages, "recordia: exported 30 cards of DEMO to demo.vcf\n");
  const std::string cards = read("demo.vcf");
  EXPECT_EQ(cards.substr(0, cards.find("END:VCARD")),
            "BEGIN:VCARD\r\nVERSION:4.0\r\n"
            "UID:urn:uuid:90b3d1f5-73d5-8ced-ad67-2dcc63232d00\r\n"
            "FN:Harriet Quenby\r\nN:QUENBY;Harriet;;;\r\n"
            "ADR:;;14 Larkspur Lane;Millbrook;OR;97402;\r\nX-RECORDIA-FIELD1:1001\r\n");
  // --format names the format whatever the file is called.
  ExportOptions vcard;
  vcard.format = "vcard";
  ASSERT_EQ(export_to({"DEMO", "cards.txt"}, vcard), 0) << messages;
  EXPECT_EQ(read("cards.txt"), cards);

  // Into a data file of the same layout, the same records.
  write("COPY", "");
  write("COPY.DAT", read("DEMO.DAT"));
  write("COPY.FLD", read("DEMO.FLD"));
  ASSERT_EQ(import({"COPY", "demo.vcf"}), 0) << messages;
  EXPECT_EQ(messages, "recordia: imported 30 records into COPY as records 1 to 30\n");
  EXPECT_EQ(read("COPY"), read("DEMO"));
}

}  // namespace
}  // namespace recordia::testing
