// The two ways a row of an address book becomes a record: as views of its cells by the
// header's plan, and through a whole contact. Both must give the same bytes, the same
// summary and the same columns not imported, for every exporter's layout and the rows that
// test the rules (the first column with text, the first address set with any, the formatted
// address, non-Latin texts and a foreign country, long texts cut).
#include "exchange/csv_contacts.h"

#include <gtest/gtest.h>

#include "exchange/contact_record.h"
#include "exchange/csv_reader.h"

namespace recordia {
namespace {

struct RowsCase {
  const char* what;
  std::string csv;  // the header row, then the rows
};

TEST(CsvContactsTest, ARowReadAsViewsMakesTheRecordOfItsWholeContact) {
  const RowsCase cases[] = {
      {"Outlook: business before home, the first name column with text",
       "Title,First Name,Middle Name,Last Name,Suffix,Company,Business Street,Business Street 2,"
       "Business City,Business State,Business Postal Code,Business Country/Region,Home Street,"
       "Home City,Home Postal Code,Home Country/Region,Notes\r\n"
       "Dr.,Ann,Q.,Lee,Jr.,Harbour Books,1 Quay St,Floor 2,Bristol,,BS1,Germany,9 Home Ln,Bath,"
       "BA1,,note\r\n"
       ",  Eve  ,,Marsh,,,,,,,,,9 Home Ln,Bath,BA1,Ελλάδα,\r\n"
       ",,,,,,,,,ME,,,9 Home Ln,Bath,BA1,France,\r\n"
       ",Jürgen,,Dvořák,,Ünïcödé Co,\"2 Long Road\nFlat 3\",,Köln,NRW,50667,Deutschland,,,,,\r\n"
       ",Γιάννης,,Παπαδόπουλος,,😀 Smile,,,,,,Россия,,,,,\r\n"
       ",An extremely long given name that goes on and on,,and a family name too,,,,,,,,,,,,,\r\n"
       ",,,,,,,,,,,,,,,,\r\n"},
      {"Google, older layout: the full name, the formatted address, PO box and extended",
       "Name,Given Name,Family Name,Organization 1 - Name,Address 1 - Formatted,"
       "Address 1 - Street,Address 1 - City,Address 1 - PO Box,Address 1 - Region,"
       "Address 1 - Postal Code,Address 1 - Country,Address 1 - Extended Address\r\n"
       "Ann Lee,Ann,Lee,Books,\"12 Pier Rd\nPortsmouth\",12 Pier Rd,Portsmouth,77,NH,03801,US,"
       "Suite 4\r\n"
       ",Ann,Lee,,\"12 Pier Rd\nPortsmouth\",,,,NH,,,\r\n"
       ",,,Only Co,\"1 Way\r\nTown\",,,,,,,\r\n"
       "\"Lee, \"\"Ann\"\"\",,,,,,,,,,Japan,\r\n"},
      {"Thunderbird with semicolons' cousins: work before home, display name",
       "First Name,Last Name,Display Name,Organization,Work Address,Work City,Work ZipCode,"
       "Work Country,Home Address,Home City\r\n"
       "Bo,Ek,Bo Ek,Firma,Gata 1,Malmö,211 01,Sverige,Hemv 2,Lund\r\n"
       "Bo,,,,,,,,Hemv 2,Lund\r\n"},
      {"plain words, an account, and a row shorter than the header",
       "Name,Street,Address 2,Town,County,Postcode,Country,Account\r\n"
       "Mr A,1 Lane,Apt 2,Bath,Somerset,BA1 1AA,Éire,A000001\r\n"
       "Mr B,2 Lane\r\n"},
  };
  for (const RowsCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (const LayoutRoles& roles :
         {kMail2Roles,
          LayoutRoles{FieldRole::name_or_company, FieldRole::street, FieldRole::locality_with_code,
                      FieldRole::account, FieldRole::none, FieldRole::none}}) {
      CsvReader reader(c.csv, ',');
      std::vector<std::string_view> cells;
      std::size_t count = 0;
      ASSERT_EQ(reader.next_row(cells, count), CsvReader::Next::row);
      const std::vector<std::string> header(cells.begin(), cells.begin() + count);
      std::string error;
      CsvContacts by_view(header, {}, error), by_contact(header, {}, error);
      ASSERT_EQ(error, "");
      std::string viewed, whole;
      ContactTally viewed_tally, whole_tally;
      Contact contact;
      ContactView view;
      while (reader.next_row(cells, count) == CsvReader::Next::row) {
        SCOPED_TRACE(reader.line());
        ASSERT_TRUE(by_view.view_row(cells, count, view));
        append_contact_record(view, roles, "US", reader.line(), viewed, viewed_tally);
        by_contact.read_row(cells, count, contact);
        append_contact_record(contact, roles, "US", reader.line(), whole, whole_tally);
        ASSERT_EQ(viewed, whole);
      }
      EXPECT_EQ(viewed_tally.summary(), whole_tally.summary());
      EXPECT_EQ(by_view.not_imported(), by_contact.not_imported());
    }
  }
}

TEST(CsvContactsTest, RowsTheHeaderPlanDoesNotCoverAreLeftToTheWholeContact) {
  std::string error;
  CsvContacts roles({"Name", "City"}, {}, error);
  std::vector<std::string_view> cells{"Ann", "Bath", "  ", "extra"};
  ContactView view;
  EXPECT_TRUE(roles.view_row(cells, 3, view));  // blanks past the header are nothing
  EXPECT_EQ(view.texts[0], "Ann");
  EXPECT_FALSE(roles.view_row(cells, 4, view));  // text past the header is a column
  CsvContacts by_hand({"Name", "City"}, {HandMapping{"", 2, 4}}, error);
  ASSERT_EQ(error, "");
  EXPECT_FALSE(by_hand.view_row(cells, 2, view));
}

}  // namespace
}  // namespace recordia
