// vCard 4.0 out: the card of a record, its folding and escaping, and the round trip through
// the import for the MAIL layouts.
#include "exchange/vcard_writer.h"

#include <gtest/gtest.h>

#include "import_test_support.h"

namespace recordia::testing {
namespace {

std::string record_of(const Fields& fields) {
  std::string bytes;
  for (const std::string& f : fields) bytes += field_text(f);
  return bytes;
}

std::string card_of(const Fields& fields, int subset) {
  std::string out;
  append_vcard(out, record_of(fields), layout_roles(subset_captions(subset, {})));
  return out;
}

TEST(VcardWriter, ACardOfEachKind) {
  const struct {
    const char* what;
    int subset;
    Fields fields;
    std::string card;
  } cases[] = {
      {"a person of MAIL-2",
       2,
       {"Ann Lee", "Harbour Books", "12 Pier Rd", "Portsmouth, NH", "03801", "Lee"},
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann Lee\r\nN:Lee;Ann;;;\r\nORG:Harbour Books\r\n"
       "ADR:;;12 Pier Rd;Portsmouth;NH;03801;\r\nEND:VCARD\r\n"},
      {"a company alone",
       2,
       {"", "Harbour Books", "", "", "", ""},
       "BEGIN:VCARD\r\nVERSION:4.0\r\nKIND:org\r\nFN:Harbour Books\r\nORG:Harbour Books\r\n"
       "END:VCARD\r\n"},
      {"MAIL-1: the account number kept, NAME/CO. a person when a family name is there",
       1,
       {"1042", "Ann Lee", "", "", "", "Lee"},
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann Lee\r\nN:Lee;Ann;;;\r\nX-RECORDIA-FIELD1:1042\r\n"
       "END:VCARD\r\n"},
      {"a foreign country after the postal code, accents in UTF-8",
       2,
       {"Ren\x82"
        "e Roux",
        "", "1 rue X", "Paris", "75002 FRANCE", "Roux"},
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ren\xC3\xA9"
       "e Roux\r\nN:Roux;Ren\xC3\xA9"
       "e;;;\r\n"
       "ADR:;;1 rue X;Paris;;75002;FRANCE\r\nEND:VCARD\r\n"},
      {"escaping of , ; and \\",
       2,
       {"A\\B;C", "X, Y", "", "", "", ""},
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:A\\\\B\\;C\r\nN:;A\\\\B\\;C;;;\r\nORG:X\\, "
       "Y\r\nEND:VCARD\r\n"},
      {"a blank record has no card", 2, {"", "", "", "", "", ""}, ""},
      {"the family name inside the name: titles, middle names and suffix in their parts",
       2,
       {"Dr. John Q. Appleseed Jr.", "", "", "", "", "Appleseed"},
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Dr. John Q. Appleseed Jr.\r\n"
       "N:Appleseed;John;Q.;Dr.;Jr.\r\nEND:VCARD\r\n"},
      {"a family name written first",
       2,
       {"Lee, Ann", "", "", "", "", "LEE"},
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Lee\\, Ann\r\nN:LEE;Ann;;;\r\nEND:VCARD\r\n"},
      {"a name without the family name is all given names",
       2,
       {"Ann", "", "", "", "", "Lee"},
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann\r\nN:Lee;Ann;;;\r\nEND:VCARD\r\n"},
      {"a country code after the postal code goes to the country",
       2,
       {"Ann Lee", "", "1 Main St", "Denver, CO", "80202 USA", "Lee"},
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann Lee\r\nN:Lee;Ann;;;\r\n"
       "ADR:;;1 Main St;Denver;CO;80202;USA\r\nEND:VCARD\r\n"},
      {"a two-letter code too",
       2,
       {"Ann Lee", "", "", "Denver, CO", "80202 US", "Lee"},
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann Lee\r\nN:Lee;Ann;;;\r\n"
       "ADR:;;;Denver;CO;80202;US\r\nEND:VCARD\r\n"},
      {"but the letters of a Dutch postcode stay in it",
       2,
       {"Jan Smit", "", "Dam 1", "Amsterdam", "1012 AD", "Smit"},
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Jan Smit\r\nN:Smit;Jan;;;\r\n"
       "ADR:;;Dam 1;Amsterdam;;1012 AD;\r\nEND:VCARD\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(card_of(c.fields, c.subset), c.card) << c.what;
}

TEST(VcardWriter, AGivenUidFollowsTheVersion) {
  std::string out;
  append_vcard(out, record_of({"Ann Lee", "", "", "", "", "Lee"}),
               layout_roles(subset_captions(2, {})), "urn:uuid:0a0b");
  EXPECT_EQ(out,
            "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:urn:uuid:0a0b\r\nFN:Ann Lee\r\n"
            "N:Lee;Ann;;;\r\nEND:VCARD\r\n");
}

TEST(VcardWriter, LinesAreFoldedAt75OctetsNeverInsideACharacter) {
  const struct {
    const char* what;
    std::string line;
    std::string folded;
  } cases[] = {
      {"75 octets stay one line", std::string(75, 'a'), std::string(75, 'a') + "\r\n"},
      {"76 octets", std::string(76, 'a'), std::string(75, 'a') + "\r\n a\r\n"},
      {"continuation lines hold 74 after their blank", std::string(75 + 74 + 1, 'b'),
       std::string(75, 'b') + "\r\n " + std::string(74, 'b') + "\r\n b\r\n"},
      {"a two-octet character across the 75th octet", std::string(74, 'c') + "\xC3\xA9",
       std::string(74, 'c') + "\r\n \xC3\xA9\r\n"},
      {"a four-octet character", std::string(73, 'd') + "\xF0\x9F\x98\x80",
       std::string(73, 'd') + "\r\n \xF0\x9F\x98\x80\r\n"},
      {"bytes that are no UTF-8 (a server's card) are cut where the line is full",
       std::string(80, '\x80'),
       std::string(75, '\x80') + "\r\n " + std::string(5, '\x80') + "\r\n"},
  };
  for (const auto& c : cases) {
    std::string out;
    append_folded_line(out, c.line);
    EXPECT_EQ(out, c.folded) << c.what;
  }
  EXPECT_EQ(vcard_escaped("a,b;c\\d\ne"), "a\\,b\\;c\\\\d\\ne");
}

TEST(VcardWriter, AFieldNoPropertyHoldsIsSaidToBeLeftOutByAnotherLayout) {
  std::string cards;
  append_vcard(cards, record_of({"1042", "Ann Lee", "", "", "", "Lee"}),
               layout_roles(subset_captions(1, {})));
  std::vector<std::string> summary;
  EXPECT_EQ(records_of(cards, target_of(2), &summary),
            (std::vector<Fields>{{"Ann Lee", "", "", "", "", "Lee"}}));
  EXPECT_EQ(summary,
            (std::vector<std::string>{
                "left out, as the layout has no place for it: X-RECORDIA-FIELD1 (1 record)"}));
}

TEST(VcardWriter, TheMailLayoutsComeBackTheSameThroughTheImport) {
  const std::string fifty = "Wolfgang Amadeus Theophilus Mozart-Pertl, Salzburg";
  ASSERT_EQ(fifty.size(), 50u);
  const struct {
    int subset;
    std::vector<Fields> records;
  } cases[] = {
      {1,
       {{"1042", "Ann Lee", "12 Pier Rd, Suite 4", "Portsmouth, NH", "03801", "Lee"},
        {"1043", "Harbour Books", "1 Quay St", "Bristol", "BS1 4DJ", ""},
        {"1044", "", "", "", "", ""},
        {"", fifty, fifty, fifty, fifty, "Mozart-Pertl"}}},
      {2,
       {{"Ann Lee", "Harbour Books", "12 Pier Rd", "Portsmouth, NH", "03801", "Lee"},
        {"", "Harbour Books", "1 Quay St", "A, B, C", "", ""},
        {"Ren\x82"
         "e Roux",
         "", "1 rue X", "Paris, FRANCE", "75002", "Roux"},
        {"M\x81ller", "", "Hauptstr. 1", "M\x81nchen", "80331 GERMANY", "M\x81ller"},
        {"A\\B;C", "X, Y; Z", "\xE0\xE1\xE2 \xE4\xE3", "City,St", "1;2", "B;C"},
        {"Smith, John", "", "", "", "", "Smith"}}},
      {7, {{"77", "Harbour Books", "12 Pier Rd", "Portsmouth, NH 03801", "Ann Lee", "Lee"}}},
      {9, {{"DISK 3", "Codewrights", "1 Byte Way", "Austin, TX 78701", "", ""}}},
      {3, {{"a", "b", "c", "d", "e", "f"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subset);
    std::string cards;
    for (const Fields& f : c.records) {
      append_vcard(cards, record_of(f), layout_roles(subset_captions(c.subset, {})));
      append_vcard(cards, std::string(kRecordLength, ' '),
                   layout_roles(subset_captions(c.subset, {})));
    }
    for (std::size_t i = 0; i < cards.size();) {
      std::size_t end = cards.find("\r\n", i);
      ASSERT_NE(end, std::string::npos);
      EXPECT_LE(end - i, 75u);
      i = end + 2;
    }
    std::string error;
    EXPECT_EQ(records_of(cards, target_of(c.subset), nullptr, &error), c.records);
    EXPECT_EQ(error, "");
  }
}

}  // namespace
}  // namespace recordia::testing
