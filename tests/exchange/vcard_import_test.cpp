// The vCard import as the import reads it (ImportRecords over a MAIL-2 data file): a
// company's card taken as a company, and the properties no record holds named in the summary.
#include <gtest/gtest.h>

#include "import_test_support.h"

namespace recordia::testing {
namespace {

constexpr int kMail2 = 2;

TEST(VcardImport, ACompanysCardIsACompanyAndItsNameIsNotPrintedTwice) {
  const struct {
    const char* what;
    std::string card;
    Fields record;
  } cases[] = {
      {"KIND:org",
       "BEGIN:VCARD\r\nVERSION:4.0\r\nKIND:org\r\nFN:Acme\r\nORG:Acme\r\nEND:VCARD\r\n",
       {"", "Acme", "", "", "", ""}},
      {"no KIND, the name the company's and no person's name",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Acme\r\nN:;;;;\r\nORG:Acme\r\nEND:VCARD\r\n",
       {"", "Acme", "", "", "", ""}},
      {"marked as shown as a company, without FN",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;;;;\r\nORG:Acme;Sales\r\nX-ABShowAs:COMPANY\r\n"
       "END:VCARD\r\n",
       {"", "Acme", "", "", "", ""}},
      {"a person at a company of the same name stays a person",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Lee\r\nN:Lee;Ann;;;\r\nORG:Ann Lee\r\nEND:VCARD\r\n",
       {"Ann Lee", "Ann Lee", "", "", "", "Lee"}},
  };
  for (const auto& c : cases) {
    const std::vector<Fields> records = records_of(c.card, target_of(kMail2));
    ASSERT_EQ(records.size(), 1u) << c.what;
    EXPECT_EQ(records[0], c.record) << c.what;
  }
}

TEST(VcardImport, ThePropertiesLeftOutAreNamedWithTheCardsThatHadThem) {
  const std::string cards =
      "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:1\r\nPRODID:x\r\nFN:Ann Lee\r\nEMAIL:a@x.org\r\n"
      "TEL:1\r\nTEL:2\r\nPHOTO;ENCODING=b:AAAA\r\nADR:;;1 A St;;;;\r\nADR:;;2 B St;;;;\r\n"
      "item1.X-PET:cat\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bob\r\nEMAIL:b@x.org\r\nNOTE:hi\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Cy\r\nEND:VCARD\r\n";
  std::vector<std::string> summary;
  ASSERT_EQ(records_of(cards, target_of(kMail2), &summary).size(), 3u);
  EXPECT_EQ(summary,
            (std::vector<std::string>{
                "not imported: ADR after the first (1 card), EMAIL (2 cards), NOTE (1 card), "
                "PHOTO (1 card), TEL (1 card), X-PET (1 card)"}));
  // Cards with nothing left out say nothing.
  summary.clear();
  ASSERT_EQ(records_of("BEGIN:VCARD\r\nVERSION:4.0\r\nUID:u\r\nFN:Cy\r\nEND:VCARD\r\n",
                       target_of(kMail2), &summary)
                .size(),
            1u);
  EXPECT_TRUE(summary.empty());
}

}  // namespace
}  // namespace recordia::testing
