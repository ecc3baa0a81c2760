// A record's card written over the server's: what no record holds is kept, what a record is
// made of is replaced in its place, and the card read back gives the record again.
#include "exchange/vcard_merge.h"

#include <gtest/gtest.h>

#include "exchange/contact_record.h"
#include "exchange/vcard_reader.h"
#include "exchange/vcard_writer.h"
#include "import_test_support.h"

namespace recordia::testing {
namespace {

const LayoutRoles kRoles = layout_roles(subset_captions(2, {}));

std::string record_of(const Fields& fields) {
  std::string bytes;
  for (const std::string& f : fields) bytes += field_text(f);
  return bytes;
}

std::string own_card(const Fields& fields) {
  std::string out;
  append_vcard(out, record_of(fields), kRoles, "ignored-uid");
  return out;
}

std::string read_back(const std::string& card) {
  VcardReader reader(card);
  Contact contact;
  long line = 0;
  EXPECT_EQ(reader.next_contact(contact, line), VcardReader::Next::record);
  std::string record;
  ContactTally tally;
  append_contact_record(contact, kRoles, "US", line, record, tally);
  return record;
}

const std::string kServerCard =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:ann-1\r\nFN:Ann Lee\r\nN:Lee;Ann;;;\r\n"
    "EMAIL;TYPE=work:ann@example.org\r\nTEL:+1 555 0100\r\n"
    "ADR;TYPE=postal:;;9 Box Rd;Boulder;CO;80301;\r\n"
    "item1.ADR;TYPE=work:;;1 Main St;Denver;CO;80202;\r\nitem1.X-ABLabel:office\r\n"
    "NOTE:a note long enough to be folded by the writer of this program at seventy-five octets\r\n"
    "X-RECORDIA-FIELD1:old\r\nEND:VCARD\r\n";

TEST(VcardMerge, KeepsWhatNoRecordHoldsAndReplacesTheRestInPlace) {
  const std::string merged = merged_card(
      kServerCard, own_card({"Ann Lee", "Lee Books", "2 Oak Ave", "Denver, CO", "80203", "Lee"}));
  EXPECT_EQ(merged,
            "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:ann-1\r\nFN:Ann Lee\r\nN:Lee;Ann;;;\r\n"
            "EMAIL;TYPE=work:ann@example.org\r\nTEL:+1 555 0100\r\n"
            "ADR;TYPE=postal:;;9 Box Rd;Boulder;CO;80301;\r\n"
            "item1.ADR;TYPE=work:;;2 Oak Ave;Denver;CO;80203;\r\nitem1.X-ABLabel:office\r\n"
            "NOTE:a note long enough to be folded by the writer of this program at seven\r\n"
            " ty-five octets\r\n"
            "ORG:Lee Books\r\nEND:VCARD\r\n");
}

TEST(VcardMerge, WhatTheRecordNoLongerHasGoesAndACompanyBecomesOne) {
  const std::string server =
      "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:x\r\nKIND:individual\r\nFN:Ann Lee\r\nN:Lee;Ann;;;\r\n"
      "ORG:Old Co\r\nADR:;;1 Main St;Denver;CO;80202;\r\nEND:VCARD\r\n";
  EXPECT_EQ(merged_card(server, own_card({"Ann Lee", "", "", "", "", "Lee"})),
            "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:x\r\nKIND:individual\r\nFN:Ann Lee\r\n"
            "N:Lee;Ann;;;\r\nEND:VCARD\r\n");
  EXPECT_EQ(merged_card(server, own_card({"", "Acme", "", "", "", ""})),
            "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:x\r\nKIND:org\r\nFN:Acme\r\nORG:Acme\r\n"
            "END:VCARD\r\n");
}

TEST(VcardMerge, TheUsersOwnCountryThatNoRecordShowsStaysOnTheCard) {
  const std::string server =
      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Lee\r\nADR:;;1 Main St;Denver;CO;80202;USA\r\n"
      "END:VCARD\r\n";
  const std::string own = own_card({"Ann Lee", "", "2 Oak Ave", "Denver, CO", "80203", ""});
  EXPECT_NE(merged_card(server, own, "US").find("ADR:;;2 Oak Ave;Denver;CO;80203;USA\r\n"),
            std::string::npos);
  // Another country the record would have shown: the record has none now, and so neither
  // has the card.
  EXPECT_NE(merged_card(server, own, "DE").find("ADR:;;2 Oak Ave;Denver;CO;80203;\r\n"),
            std::string::npos);
}

TEST(VcardMerge, LinesKeptStayAsTheServerHasThem) {
  const std::string server =
      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A name far longer than the fifty characters of a field\r\n"
      "N:Field;A name;;;\r\nADR;TYPE=home:;;1 Main St;Denver;CO;80202;\r\nEND:VCARD\r\n";
  const std::string own = own_card({"A name far longer than the fifty characters of a f", "",
                                    "2 Oak Ave", "Denver, CO", "80202", "Field"});
  EXPECT_EQ(
      merged_card(server, own, "US", {"FN", "N"}),
      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A name far longer than the fifty characters of a field\r\n"
      "N:Field;A name;;;\r\nADR;TYPE=home:;;2 Oak Ave;Denver;CO;80202;\r\nEND:VCARD\r\n");
}

TEST(VcardMerge, TheMergedCardReadsBackAsTheRecord) {
  const Fields records[] = {
      {"Ann Lee", "Lee Books", "2 Oak Ave", "Denver, CO", "80203", "Lee"},
      {"Dr. John Q. Appleseed Jr.", "", "1 Loop", "Cupertino, CA", "95014", "Appleseed"},
      {"", "Acme", "5 Dock St", "Hull", "HU1 1AA", ""},
      {"Ren\x82"
       "e Roux",
       "", "1 rue X", "Paris", "75002 FRANCE", "Roux"},
      {"Lee, Ann", "", "", "", "", "LEE"},
  };
  for (const Fields& fields : records) {
    const std::string merged = merged_card(kServerCard, own_card(fields));
    EXPECT_EQ(read_back(merged), record_of(fields)) << fields[0] << "\n" << merged;
    EXPECT_NE(merged.find("EMAIL;TYPE=work:ann@example.org"), std::string::npos);
  }
}

}  // namespace
}  // namespace recordia::testing
