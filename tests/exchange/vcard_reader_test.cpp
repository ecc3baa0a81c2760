#include "exchange/vcard_reader.h"

#include <gtest/gtest.h>

#include "data/record_file.h"
#include "testing/memory_file_system.h"

namespace recordia {
namespace {

using Fields = std::array<std::string, 6>;

struct Case {
  const char* what;
  std::string text;
  std::vector<Fields> records;
  std::vector<std::string> notices;
  std::string error;  // empty: the text reads to its end
};

void check_reader(const Case& c, VcardReader& reader, const std::string& how) {
  std::vector<std::string> got;
  std::string out;
  VcardReader::Next next;
  while ((next = reader.next(out)) == VcardReader::Next::record) {
    ASSERT_EQ(out.size(), 300u) << c.what << how;
    got.push_back(out);
    out.clear();
  }
  std::vector<std::string> want;
  for (const Fields& f : c.records) {
    std::string bytes;
    for (const std::string& field : f) bytes += field_text(field);
    want.push_back(bytes);
  }
  EXPECT_EQ(got, want) << c.what << how;
  std::vector<std::string> notices;
  for (const VcardNotice& n : reader.notices()) notices.push_back(n.message());
  EXPECT_EQ(notices, c.notices) << c.what << how;
  if (c.error.empty())
    EXPECT_EQ(next, VcardReader::Next::end) << c.what << how;
  else
    EXPECT_EQ(reader.error().message(), c.error) << c.what << how;
}

// The text in memory, and streamed from a file in windows of a few bytes (every line end
// and fold across an edge somewhere) and of the full size.
void check(const Case& c) {
  EXPECT_TRUE(looks_like_vcard(c.text)) << c.what;
  VcardReader in_memory(c.text);
  check_reader(c, in_memory, " (in memory)");
  MemoryFileSystem fs;
  fs.put("/in.vcf", c.text);
  const int fd = fs.open("/in.vcf", kOpenRead);
  ASSERT_GE(fd, 0);
  const bool large = c.text.size() > 100000;
  for (std::size_t window : {std::size_t{1}, std::size_t{2}, std::size_t{5}, ByteInput::kWindow}) {
    if (large && window < 5) continue;
    VcardReader streamed(fs, fd, window);
    check_reader(c, streamed, " (window " + std::to_string(window) + ")");
  }
}

TEST(VcardReader, CardsOfEachVersionBecomeMail2Records) {
  const Case cases[] = {
      {"vCard 3.0 with folding and escapes",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Harriet Quenby\r\nN:Quenby;Harriet;;;\r\n"
       "ORG:Quenby & Daughters\\, Ltd.;Sales\r\n"
       "ADR;TYPE=HOME:;;14 Larkspur\r\n  Lane;Millbrook;OR;97402;USA\r\nEND:VCARD\r\n",
       {{"Harriet Quenby", "Quenby & Daughters, Ltd.", "14 Larkspur Lane", "Millbrook, OR", "97402",
         "Quenby"}},
       {},
       ""},
      {"vCard 2.1: quoted-printable with a soft break, CHARSET, a kept blank when unfolding, bytes "
       "that are not UTF-8",
       "BEGIN:VCARD\nVERSION:2.1\nN;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:M=FCller;J=\n"
       "=FCrgen\nFN:J\xFCrgen M\xFC\n ller\nADR;WORK;CHARSET=UTF-8:;;Hauptstra\xC3\x9F"
       "e 1;Bern;;3000\n"
       "END:VCARD\n",
       {{"J?rgen M? ller", "",
         "Hauptstra\xE1"
         "e 1",
         "Bern", "3000", "M\x81ller"}},
       {"card 1 (line 1), field 1: 2 characters not in the PC character set replaced (the first, "
        "U+FFFD, by \"?\")"},
       ""},
      {"vCard 4.0: the preferred address among several, a quoted parameter",
       "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Ardmore;Pell;;Dr.;\r\n"
       "ADR;TYPE=home:;;1 Home Rd;Homeville;;11111;\r\n"
       "ADR;TYPE=\"work,voice\":;;2 Work St;Worktown;WA;22222;\r\n"
       "ADR;PREF=1;TYPE=home:;;3 Pref Ave;Prefton;ID;33333;\r\n"
       "item1.ORG:Brightwater Supply Co.\r\nEND:VCARD\r\n",
       {{"Dr. Pell Ardmore", "Brightwater Supply Co.", "3 Pref Ave", "Prefton, ID", "33333",
         "Ardmore"}},
       {},
       ""},
      {"the work address when none is preferred; 2.1 bare types",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:A\r\nADR;HOME:;;1 Home Rd;H;;1\r\n"
       "ADR;WORK:;;2 Work St;;WA;2\r\nEND:VCARD\r\n",
       {{"A", "", "2 Work St", "WA", "2", ""}},
       {},
       ""},
      {"several cards, lines between them passed over, missing parts blank",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:One\r\nEND:VCARD\r\n\r\nnoise\r\n"
       "begin:vcard\r\nversion:3.0\r\nn:Two;;;;\r\nend:vcard\r\n"
       "BEGIN:VCARD\r\nEND:VCARD\r\n",
       {{"One", "", "", "", "", ""}, {"Two", "", "", "", "", "Two"}, {"", "", "", "", "", ""}},
       {},
       ""},
      {"a line break in the street becomes a comma",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nADR:;;1 Main St\\nApt 4;X;;9\r\nEND:VCARD\r\n",
       {{"", "", "1 Main St, Apt 4", "X", "9", ""}},
       {},
       ""},
      {"a nested 2.1 agent card is not a record of its own",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Boss\r\nAGENT:\r\nBEGIN:VCARD\r\nFN:Agent\r\n"
       "END:VCARD\r\nORG:Big\r\nEND:VCARD\r\n",
       {{"Boss", "Big", "", "", "", ""}},
       {},
       ""},
  };
  for (const Case& c : cases) check(c);
}

TEST(VcardReader, CutsAndReplacedCharactersAreReported) {
  const Case cases[] = {
      {"a name longer than 50 characters",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + std::string(60, 'n') + "\r\nEND:VCARD\r\n",
       {{std::string(50, 'n'), "", "", "", "", ""}},
       {"card 1 (line 1), field 1: cut to 50 characters (it had 60)"},
       ""},
      {"letters code page 437 lacks lose their accents; others become ?",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:\xC5\x81ucja \xC3\x98stergaard\r\nORG:\xD0\x96\r\n"
       "N:\xC3\xA9t\xC3\xA9;;;;\r\nEND:VCARD\r\n",
       {{"Lucja Ostergaard", "?", "", "", "", "\x82t\x82"}},
       {"card 1 (line 1), field 1: 2 characters not in the PC character set replaced (the first, "
        "U+0141 \"\xC5\x81\", by \"L\")",
        "card 1 (line 1), field 2: 1 character not in the PC character set replaced (the first, "
        "U+0416 \"\xD0\x96\", by \"?\")"},
       ""},
      {"an unknown character set",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=NO-SUCH-SET:Ann\r\nEND:VCARD\r\n",
       {{"Ann", "", "", "", "", ""}},
       {"card 1 (line 3): character set \"NO-SUCH-SET\" not known; read as UTF-8"},
       ""},
      {"a card without its end",
       "BEGIN:VCARD\r\nFN:A\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:B\r\n",
       {{"A", "", "", "", "", ""}},
       {},
       "line 4: card 2 has no END:VCARD"},
  };
  for (const Case& c : cases) check(c);
}

// Lines no field is taken from are passed over unkept however long; a line a field is taken
// from may be long up to a bound, past which the card is refused.
TEST(VcardReader, LongLinesAreBoundedOrPassedOver) {
  std::string folded_photo = "PHOTO;ENCODING=b:";
  for (int i = 0; i < 20000; ++i) folded_photo += "\r\n " + std::string(74, 'Q');
  std::string folded_name = "FN:";
  for (int i = 0; i < 1000; ++i) folded_name += "\r\n " + std::string(74, 'n');
  const Case cases[] = {
      {"a photo of a megabyte and a half, folded",
       "BEGIN:VCARD\r\nVERSION:3.0\r\n" + folded_photo + "\r\nFN:Ann\r\nEND:VCARD\r\n",
       {{"Ann", "", "", "", "", ""}},
       {},
       ""},
      {"a note of two megabytes on one line",
       "BEGIN:VCARD\r\nNOTE:" + std::string(2 << 20, 'x') + "\r\nFN:Bo\r\nEND:VCARD\r\n",
       {{"Bo", "", "", "", "", ""}},
       {},
       ""},
      {"a name folded over 75,000 bytes",
       "BEGIN:VCARD\r\nVERSION:3.0\r\n" + folded_name + "\r\nEND:VCARD\r\n",
       {},
       {},
       "line 3: card 1 has a line of more than 65536 bytes"},
      {"a name of 70,000 bytes on one line",
       "BEGIN:VCARD\r\nFN:" + std::string(70000, 'n') + "\r\nEND:VCARD\r\n",
       {},
       {},
       "line 2: card 1 has a line of more than 65536 bytes"},
      {"the line at fault in the second card",
       "BEGIN:VCARD\r\nFN:A\r\nEND:VCARD\r\n\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nN:B;;;;\r\nFN:" +
           std::string(70000, 'n') + "\r\nEND:VCARD\r\n",
       {{"A", "", "", "", "", ""}},
       {},
       "line 8: card 2 has a line of more than 65536 bytes"},
  };
  for (const Case& c : cases) check(c);
}

TEST(VcardReader, OnlyAFirstLineBeginVcardMakesAVcardFile) {
  EXPECT_TRUE(
      looks_like_vcard("\xEF\xBB\xBF"
                       "begin:vcard \r\n"));
  EXPECT_FALSE(looks_like_vcard("NAME,CITY\r\nBEGIN:VCARD\r\n"));
  EXPECT_FALSE(looks_like_vcard(""));
}

}  // namespace
}  // namespace recordia
