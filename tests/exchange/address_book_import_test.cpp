// Address books' CSV files, laid out as each exporter writes them, into the fields of the
// MAIL layouts: the header row read by its words, names joined, the business address before
// the home one, the columns that map to nothing named once.
#include <gtest/gtest.h>

#include "import_test_support.h"

namespace recordia::testing {
namespace {

constexpr int kMail1 = 1, kMail2 = 2;

struct ExporterCase {
  const char* exporter;
  std::string csv;
  int subset;                // the layout of the data file the rows go into
  Fields fields;             // of the first record
  std::string not_imported;  // the summary's line, "" for none
};

const std::string kGoogleOld =
    "Name,Given Name,Additional Name,Family Name,Yomi Name,Given Name Yomi,Additional Name Yomi,"
    "Family Name Yomi,Name Prefix,Name Suffix,Initials,Nickname,Short Name,Maiden Name,Birthday,"
    "Gender,Location,Billing Information,Directory Server,Mileage,Occupation,Hobby,Sensitivity,"
    "Priority,Subject,Notes,Language,Photo,Group Membership,E-mail 1 - Type,E-mail 1 - Value,"
    "Phone 1 - Type,Phone 1 - Value,Address 1 - Type,Address 1 - Formatted,Address 1 - Street,"
    "Address 1 - City,Address 1 - PO Box,Address 1 - Region,Address 1 - Postal Code,"
    "Address 1 - Country,Address 1 - Extended Address,Organization 1 - Type,"
    "Organization 1 - Name,Organization 1 - Yomi Name,Organization 1 - Title,"
    "Organization 1 - Department\r\n";
const std::string kGoogleNew =
    "First Name,Middle Name,Last Name,Phonetic First Name,Phonetic Middle Name,"
    "Phonetic Last Name,Name Prefix,Name Suffix,Nickname,File As,Organization Name,"
    "Organization Title,Organization Department,Birthday,Notes,Photo,Labels,E-mail 1 - Label,"
    "E-mail 1 - Value,Phone 1 - Label,Phone 1 - Value,Address 1 - Label,Address 1 - Formatted,"
    "Address 1 - Street,Address 1 - City,Address 1 - PO Box,Address 1 - Region,"
    "Address 1 - Postal Code,Address 1 - Country,Address 1 - Extended Address\r\n";
const std::string kOutlook =
    "Title,First Name,Middle Name,Last Name,Suffix,Company,Department,Job Title,"
    "Business Street,Business Street 2,Business Street 3,Business City,Business State,"
    "Business Postal Code,Business Country/Region,Home Street,Home Street 2,Home Street 3,"
    "Home City,Home State,Home Postal Code,Home Country/Region,Other Street,Other City,"
    "Business Phone,Home Phone,E-mail Address,E-mail Display Name,Notes\r\n";
const std::string kThunderbird =
    "First Name,Last Name,Display Name,Nickname,Primary Email,Secondary Email,Screen Name,"
    "Work Phone,Home Phone,Fax Number,Pager Number,Mobile Number,Home Address,Home Address 2,"
    "Home City,Home State,Home ZipCode,Home Country,Work Address,Work Address 2,Work City,"
    "Work State,Work ZipCode,Work Country,Job Title,Department,Organization,Web Page 1,"
    "Web Page 2,Birth Year,Birth Month,Birth Day,Custom 1,Custom 2,Custom 3,Custom 4,Notes\r\n";

TEST(AddressBookImport, EachExportersHeaderRowMapsOntoTheLayout) {
  const ExporterCase cases[] = {
      {"Google Contacts, older layout",
       kGoogleOld +
           "Ann Lee,Ann,,Lee,,,,,,,,,,,,,,,,,,,,,,,,,* myContacts,* Home,ann@example.org,Mobile,"
           "555-0100,Work,\"12 Pier Rd\nPortsmouth\",12 Pier Rd,Portsmouth,,NH,03801,"
           "United States,Suite 4,,Harbour Books,,Owner,\r\n",
       kMail2,
       {"Ann Lee", "Harbour Books", "12 Pier Rd, Suite 4", "Portsmouth, NH", "03801", "Lee"},
       "not imported: Group Membership, E-mail 1 - Type, E-mail 1 - Value, Phone 1 - Type, "
       "Phone 1 - Value, Address 1 - Type, Organization 1 - Title"},
      {"Google Contacts, newer layout: the name from its parts",
       kGoogleNew + "Ann,Q.,Lee,,,,Dr.,,,,Harbour Books,,,,,,,Work,ann@example.org,,,,,12 Pier Rd,"
                    "Portsmouth,,NH,03801,US,\r\n",
       kMail2,
       {"Dr. Ann Q. Lee", "Harbour Books", "12 Pier Rd", "Portsmouth, NH", "03801", "Lee"},
       "not imported: E-mail 1 - Label, E-mail 1 - Value"},
      {"Google Contacts, only the formatted address",
       kGoogleNew + "Ann,,Lee,,,,,,,,,,,,,,,,,,,,\"12 Pier Rd\nPortsmouth NH\",,,,,,,\r\n",
       kMail2,
       {"Ann Lee", "", "12 Pier Rd, Portsmouth NH", "", "", "Lee"},
       ""},
      {"Outlook, the business address",
       kOutlook + ",Jon,,Berg,,Berg & Sons,,,1 Quay St,Floor 2,,Bristol,,BS1 4DJ,United States,"
                  "9 Home Ln,,,Bath,,BA1 1AA,,,,,,jon@example.org,,\r\n",
       kMail2,
       {"Jon Berg", "Berg & Sons", "1 Quay St, Floor 2", "Bristol", "BS1 4DJ", "Berg"},
       "not imported: E-mail Address"},
      {"Outlook, the home address where the business one is empty",
       kOutlook + "Ms.,Eve,,Marsh,,,,,,,,,,,,9 Home Ln,,,Bath,ME,04530,,,,,,,,\r\n",
       kMail2,
       {"Ms. Eve Marsh", "", "9 Home Ln", "Bath, ME", "04530", "Marsh"},
       ""},
      {"Thunderbird: the display name, the work address before the home one",
       kThunderbird + "Kai,Ito,Kai Ito (work),,kai@example.org,,,,,,,,7 Elm St,,Salem,OR,97301,,"
                      "2 Oak Ave,Unit B,Eugene,OR,97401,,,,Ito Design,,,,,,,,,,\r\n",
       kMail2,
       {"Kai Ito (work)", "Ito Design", "2 Oak Ave, Unit B", "Eugene, OR", "97401", "Ito"},
       "not imported: Primary Email"},
      {"a European spreadsheet: semicolons, commas inside the fields",
       "Name;Street;Town;Postcode\r\nSmith, John;1 High St, Flat 2;Oxford;OX1 1AA\r\n",
       kMail2,
       {"Smith, John", "", "1 High St, Flat 2", "Oxford", "OX1 1AA", ""},
       ""},
      {"the plain words of a spreadsheet, any case",
       "name,STREET,Town,Post code,Country\r\nMay Cole,3 Mill Rd,Ely,CB7 4AA,USA\r\n",
       kMail2,
       {"May Cole", "", "3 Mill Rd", "Ely", "CB7 4AA", ""},
       ""},
      {"more plain words: two address lines, ZIP code, a county",
       "Full name,Organisation,Address 1,Address 2,City,County,ZIP code\r\n"
       "Al Roe,Roe Ltd,4 Bank St,Rear,Dover,Kent,CT16 1AA\r\n",
       kMail2,
       {"Al Roe", "Roe Ltd", "4 Bank St, Rear", "Dover, Kent", "CT16 1AA", ""},
       ""},
      {"into MAIL-1: the name in NAME/CO., the company left out",
       "Name,Company,Street,City,State,Zip\r\nAl Roe,Roe Ltd,4 Bank St,Dover,DE,19901\r\n",
       kMail1,
       {"", "Al Roe", "4 Bank St", "Dover, DE", "19901", ""},
       ""},
      {"into MAIL-1: a company without a person in NAME/CO.",
       "Name,Company,Street\r\n,Roe Ltd,4 Bank St\r\n",
       kMail1,
       {"", "Roe Ltd", "4 Bank St", "", "", ""},
       ""},
  };
  for (const ExporterCase& c : cases) {
    SCOPED_TRACE(c.exporter);
    std::vector<std::string> summary;
    std::string error;
    std::vector<Fields> records = records_of(c.csv, target_of(c.subset), &summary, &error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], c.fields);
    std::string not_imported;
    for (const std::string& line : summary)
      if (line.starts_with("not imported:")) not_imported = line;
    EXPECT_EQ(not_imported, c.not_imported);
  }
}

TEST(AddressBookImport, WhatTheLayoutHasNoPlaceForIsSaidOnce) {
  std::vector<std::string> summary;
  const std::string csv =
      "Name,Company,Street\r\nAl Roe,Roe Ltd,4 Bank St\r\nBo Roe,Roe Ltd,5 Bank St\r\n";
  ASSERT_EQ(records_of(csv, target_of(kMail1), &summary).size(), 2u);
  EXPECT_EQ(summary, (std::vector<std::string>{
                         "left out, as the layout has no place for it: organisation (2 records)"}));
}

TEST(AddressBookImport, CellsPastTheHeaderAreColumnsWithoutAHeader) {
  std::vector<std::string> summary;
  EXPECT_EQ(records_of("Name,Town\r\nAnn,Bath,,,x\r\nBo,Ely,y\r\n", target_of(kMail2), &summary),
            (std::vector<Fields>{{"Ann", "", "", "Bath", "", ""}, {"Bo", "", "", "Ely", "", ""}}));
  EXPECT_EQ(summary, (std::vector<std::string>{"not imported: column 3, column 5"}));
}

TEST(AddressBookImport, TheNotImportedLineNamesTwentyColumnsAndCountsTheRest) {
  struct Case {
    int unmapped;  // columns mapped to nothing, each with text
    std::string line;
  };
  std::string twenty;
  for (int k = 3; k <= 22; ++k) twenty += (k > 3 ? ", Q" : " Q") + std::to_string(k);
  const Case cases[] = {
      {2, "not imported: Q3, Q4"},
      {21, "not imported:" + twenty + ", Q23"},
      {22, "not imported:" + twenty + " and 2 more"},
      {1022, "not imported:" + twenty + " and 1002 more"},  // 1024 columns in all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unmapped);
    std::string header = "Name,Town";
    std::string row = "Ann,Bath";
    for (int k = 3; k <= c.unmapped + 2; ++k) {
      header += ",Q" + std::to_string(k);
      row += ",x";
    }
    std::vector<std::string> summary;
    ASSERT_EQ(records_of(header + "\r\n" + row + "\r\n", target_of(kMail2), &summary).size(), 1u);
    EXPECT_EQ(summary, std::vector<std::string>{c.line});
  }
}

TEST(AddressBookImport, ACutReportsTheWholeLengthOfACellLongerThanTheReaderKeeps) {
  struct Case {
    const char* what;
    std::string csv;
    std::string map;  // --map, or none
    std::string cut;
  };
  const std::string e_acute = "\xC3\xA9";
  std::string accented;
  for (int k = 0; k < 300; ++k) accented += e_acute;
  const std::string thousand(1000, '9');
  const Case cases[] = {
      {"a header's column, 60 characters (all kept)",
       "NAME/CO.,ZIP CODE\r\nAnn," + std::string(60, '9') + "\r\n", "",
       "line 2, field 5: cut to 50 characters (it had 60)"},
      {"1000 characters", "NAME/CO.,ZIP CODE\r\nAnn," + thousand + "\r\n", "",
       "line 2, field 5: cut to 50 characters (it had 1000)"},
      {"100,000 characters", "NAME/CO.,ZIP CODE\r\nAnn," + std::string(100000, '9') + "\r\n", "",
       "line 2, field 5: cut to 50 characters (it had 100000)"},
      {"trailing blanks are no part of it",
       "NAME/CO.,ZIP CODE\r\nAnn," + thousand + std::string(500, ' ') + "\r\n", "",
       "line 2, field 5: cut to 50 characters (it had 1000)"},
      {"blanks inside it are",
       "NAME/CO.,ZIP CODE\r\nAnn," + std::string(255, '9') + std::string(10, ' ') + "9\r\n", "",
       "line 2, field 5: cut to 50 characters (it had 266)"},
      {"two-byte characters count once", "NAME/CO.,ZIP CODE\r\nAnn," + accented + "\r\n", "",
       "line 2, field 5: cut to 50 characters (it had 300)"},
      {"the name field", "NAME/CO.,ZIP CODE\r\n" + thousand + ",1\r\n", "",
       "line 2, field 1: cut to 50 characters (it had 1000)"},
      {"a hand mapping", "a,b\r\n," + thousand + "\r\n", "b=2",
       "line 2, field 2: cut to 50 characters (it had 1000)"},
      {"two columns mapped to one field", "a,b\r\n" + thousand + "," + thousand + "\r\n", "a=3,b=3",
       "line 2, field 3: cut to 50 characters (it had 2001)"},
      {"a street, quoted", "Name,Street\r\nAnn,\"" + thousand + "\"\r\n", "",
       "line 2, field 3: cut to 50 characters (it had 1000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImportTarget target = target_of(kMail2);
    if (!c.map.empty()) {
      std::string error;
      std::optional<std::vector<HandMapping>> mapping = parse_hand_mapping(c.map, error);
      ASSERT_TRUE(mapping) << error;
      target.mapping = *mapping;
    }
    std::vector<std::string> summary;
    ASSERT_EQ(records_of(c.csv, target, &summary).size(), 1u);
    EXPECT_EQ(summary, std::vector<std::string>{c.cut});
  }
}

TEST(AddressBookImport, AHeaderRowIsNoRecordAndANewDataFileTakesMail2) {
  struct Case {
    const char* what;
    std::string csv;
    int preset;
    bool header;
    std::size_t records;
  };
  const Case cases[] = {
      {"an address book's header", "Name,Street,Town,Postcode\r\nA,B,C,D\r\n", kMail2, true, 1},
      {"the captions of MAIL-1",
       "ACCT.NO.,NAME/CO.,ADDRESS,\"CITY,ST.\",ZIP CODE,LAST NM.\r\n1,A\r\n", kMail1, true, 1},
      {"no header: the first row is a record", "1,A,B\r\n2,C,D\r\n", 0, false, 2},
      {"one word of the data that is a header's is no header",
       "1001,Harriet Quenby,State,OR\r\n1002,Osgood,Main,CO\r\n", 0, false, 2},
      {"a header of one column", "Name\r\nAnn\r\n", kMail2, true, 1},
      {"a header alone", "Name,Street\r\n", kMail2, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImportRecords reader(c.csv, target_of(kMail2, true));
    EXPECT_EQ(reader.preset(), c.preset);
    EXPECT_EQ(reader.had_header(), c.header);
    EXPECT_EQ(records_of(c.csv, target_of(kMail2, true)).size(), c.records);
  }
}

TEST(AddressBookImport, AHandMappingSendsColumnsToFields) {
  struct Case {
    const char* what;
    std::string csv;
    std::string map;
    std::vector<Fields> records;
    std::string error;
  };
  const Case cases[] = {
      {"by header, any case, and by number",
       "id,who,where\r\n7,Ann,Bath\r\n",
       "WHO=1,3=4,id=6",
       {{"Ann", "", "", "Bath", "", "7"}},
       ""},
      {"two columns to one field are joined by a blank",
       "first,last\r\nAnn,Lee\r\n",
       "first=1,last=1",
       {{"Ann Lee", "", "", "", "", ""}},
       ""},
      {"a header holding a comma",
       "\"CITY,ST.\",x\r\nBath,1\r\n",
       "CITY,ST.=4",
       {{"", "", "", "Bath", "", ""}},
       ""},
      {"numbers only: the first row is a record",
       "7,Ann\r\n8,Bo\r\n",
       "2=1",
       {{"Ann", "", "", "", "", ""}, {"Bo", "", "", "", "", ""}},
       ""},
      {"a header no column has",
       "id,who\r\n7,Ann\r\n",
       "name=1",
       {},
       "--map: no column has the header \"name\""},
      {"a column past the row",
       "id,who\r\n7,Ann\r\n",
       "3=1",
       {},
       "--map: there is no column 3 (the first row has 2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    ImportTarget target = target_of(kMail2);
    std::optional<std::vector<HandMapping>> mapping = parse_hand_mapping(c.map, error);
    ASSERT_TRUE(mapping) << error;
    target.mapping = *mapping;
    EXPECT_EQ(records_of(c.csv, target, nullptr, &error), c.records);
    EXPECT_EQ(error, c.error);
  }
  for (const char* bad : {"who", "who=7", "who=0", "=1", "who=x", ""}) {
    std::string error;
    EXPECT_FALSE(parse_hand_mapping(bad, error)) << bad;
    EXPECT_TRUE(error.starts_with("--map: \"")) << error;
  }
}

TEST(AddressBookImport, AWindows1252FileIsReadAsSuchAndSaysSo) {
  const std::string csv = "Name,City\r\nJ\xFCrgen M\xFCller,M\xFCnchen\r\n";
  std::vector<std::string> summary;
  std::string error;
  EXPECT_EQ(records_of(csv, target_of(kMail2), &summary, &error),
            (std::vector<Fields>{{"J\x81rgen M\x81ller", "", "", "M\x81nchen", "", ""}}));
  ASSERT_FALSE(summary.empty());
  EXPECT_EQ(summary[0],
            "read as Windows-1252, as it is not UTF-8 (saved as \"CSV UTF-8\" it "
            "reads as it stands)");
  // A vCard file declares its own character sets, and is not read as Windows-1252 twice.
  EXPECT_EQ(records_of("BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=WINDOWS-1252:J\xFCrgen\r\n"
                       "END:VCARD\r\n",
                       target_of(kMail2), &summary),
            (std::vector<Fields>{{"J\x81rgen", "", "", "", "", ""}}));
  EXPECT_EQ(summary, std::vector<std::string>{});
  // Told it is UTF-8, the file is refused with what to do.
  ImportTarget utf8 = target_of(kMail2);
  utf8.encoding = TextEncoding::utf8;
  EXPECT_TRUE(records_of(csv, utf8, nullptr, &error).empty());
  EXPECT_EQ(error,
            "line 2: text that is not UTF-8 (save the file as \"CSV UTF-8\", or give "
            "--encoding windows-1252)");
  // Told it is Windows-1252, UTF-8 bytes are read as that, and nothing is said about it.
  ImportTarget cp1252 = target_of(kMail2);
  cp1252.encoding = TextEncoding::windows_1252;
  EXPECT_EQ(records_of("Name\r\n\xC3\xA9\r\n", cp1252, &summary)[0][0], "A(C)");
  EXPECT_EQ(
      summary,
      (std::vector<std::string>{"2 characters written with the Latin letters of code page 437"}));
}

}  // namespace
}  // namespace recordia::testing
