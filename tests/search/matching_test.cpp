#include "search/matching.h"

#include <gtest/gtest.h>

#include "data/record_file.h"
#include "platform/conversions.h"

namespace recordia {
namespace {

// Padding through field_text matters: a match on blanks, or on the full 50 characters, depends on
// the fields having their stored width.
RecordFields fields_of(std::array<std::string, 6> texts) {
  RecordFields f;
  for (std::size_t i = 0; i < 6; ++i) f[i] = field_text(texts[i]);
  return f;
}

TEST(SearchMatchingTest, InStringNames) {
  struct Case {
    std::array<std::string, 6> record;
    std::array<std::string, 4> names;
    bool found;
  };
  const Case cases[] = {
      {{"Smith", "", "", "", "", ""}, {"SMITH", "", "", ""}, true},
      {{"", "", "Blacksmith", "", "", ""}, {"SMITH", "", "", ""}, true},
      {{"", "", "", "", "", "smi th"}, {"SMITH", "", "", ""}, false},
      {{"SMITH", "", "", "DENVER", "", ""}, {"SMITH", "DENVER", "", ""}, true},
      {{"SMITH", "", "", "", "", ""}, {"SMITH", "DENVER", "", ""}, false},
      {{"SMITH DENVER", "", "", "", "", ""}, {"SMITH", "DENVER", "", ""}, true},
      {{"a", "b", "c", "d", "", ""}, {"A", "B", "C", "D"}, true},
      {{"a", "b", "c", "", "", ""}, {"A", "B", "C", "D"}, false},
      {{"a", "", "c", "d", "", ""}, {"A", "B", "C", "D"}, false},
      // An empty first name matches every field.
      {{"", "", "", "", "", ""}, {"", "", "", ""}, true},
      // Fifty characters fill a field; a 51st never matches.
      {{std::string(50, 'x'), "", "", "", "", ""}, {std::string(50, 'X'), "", "", ""}, true},
      {{std::string(50, 'x'), "", "", "", "", ""}, {std::string(51, 'X'), "", "", ""}, false},
      {{std::string(50, 'x'), "", "", "", "", ""}, {"X", std::string(51, 'X'), "", ""}, false},
      // Two blanks: an ordinary search for a run of two blanks.
      {{"AB", "", "", "", "", ""}, {"  ", "", "", ""}, true},
      // The seven code page 437 letters and their capitals.
      {{"m\x81ller", "", "", "", "", ""}, {"M\x9ALLER", "", "", ""}, true},
      {{"\x84\x94\x81\x82\xA4\x86\x87", "", "", "", "", ""},
       {"\x8E\x99\x9A\x90\xA5\x8F\x80", "", "", ""},
       true},
      // Other high bytes stay as they are.
      {{"\xA0", "", "", "", "", ""}, {"\xA0", "", "", ""}, true},
      {{"\xA0", "", "", "", "", ""}, {"A", "", "", ""}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(record_holds_names(upper_case_fields(fields_of(c.record)), c.names), c.found)
        << c.record[0] << " / " << c.names[0] << " " << c.names[1];
  }
}

TEST(SearchMatchingTest, LeftStringPerFieldAndAllFields) {
  struct Case {
    std::array<std::string, 6> record;
    // Fields count from 1, and 0 asks for a match at the start of any field: "smith" in the sixth
    // field is found with 0.
    int field;
    std::string name;
    bool found;
  };
  const Case cases[] = {
      {{"", "Smith", "", "", "", ""}, 2, "SM", true},
      {{"", "SMALL", "", "", "", ""}, 2, "SM", true},
      {{"", " SMITH", "", "", "", ""}, 2, "SM", false},
      {{"", "JOHN SMITH", "", "", "", ""}, 2, "SM", false},
      {{"Smith", "", "", "", "", ""}, 2, "SM", false},
      {{"", "", "", "", "", "smith"}, 0, "SM", true},
      {{"x", "y", "", "", "", ""}, 0, "SM", false},
      {{"", "", "", "", "", ""}, 3, "", true},
      {{std::string(50, 'a'), "", "", "", "", ""}, 1, std::string(50, 'A'), true},
      {{std::string(50, 'a'), "", "", "", "", ""}, 1, std::string(51, 'A'), false},
      {{std::string(50, 'a'), "", "", "", "", ""}, 0, std::string(51, 'A'), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(record_begins_with(upper_case_fields(fields_of(c.record)), c.field, c.name), c.found)
        << c.record[1] << " field " << c.field << " name " << c.name;
  }
}

TEST(SearchMatchingTest, EmptyRecordMarker) {
  EXPECT_TRUE(is_empty_record(fields_of({"", "", "", "", "", ""})));
  // The letter A followed by 49 blanks counts as empty; a blank, A and 48 blanks does not.
  EXPECT_TRUE(is_empty_record(fields_of({"A", "A", "", "", "", "\xFF"})));
  EXPECT_FALSE(is_empty_record(fields_of({" A", "", "", "", "", ""})));
  // One filled field is enough to make the record not empty; the first five are blank here.
  EXPECT_FALSE(is_empty_record(fields_of({"", "", "", "", "", "ZZ"})));
}

TEST(SearchMatchingTest, BlockUpperCaseAgreesWithTheSystemRule) {
  std::string all;
  // 256 * 40 gives 10,240 bytes with each byte value forty times, so the high code page letters
  // and the bytes that must stay unchanged are both covered.
  for (int i = 0; i < 256 * 40; ++i) all += static_cast<char>(i % 256);
  // The output is sized beforehand because upper_case_bytes gets a bare pointer and a length and
  // cannot grow the string.
  std::string out(all.size(), '\0');
  upper_case_bytes(all.data(), out.data(), all.size());
  EXPECT_EQ(out, upper_case(all));
  // In place as well.
  upper_case_bytes(all.data(), all.data(), all.size());
  // The source has been overwritten by now, so out, already proven equal to upper_case(all),
  // serves as the expected value.
  EXPECT_EQ(all, out);
}

TEST(SearchMatchingTest, FindInsideFieldKeepsToOneField) {
  // Record 1 field 1 ends with "DEN", field 2 starts with "VER": no hit across the boundary.
  std::string records = field_text(std::string(47, ' ') + "DEN") + field_text("VER") +
                        std::string(200, ' ') + field_text("xx DENVER");
  // The four pieces make 50 + 50 + 200 + 50 = 350 bytes; 300 - 350 % 300 adds 250 blanks, giving
  // 600 bytes, two whole records.
  records += std::string(300 - records.size() % 300, ' ');
  const std::size_t hit = find_inside_field(records, "DENVER");
  ASSERT_NE(hit, std::string_view::npos);
  // The second record starts at byte 300, and "xx " puts DENVER 3 bytes into its first field.
  EXPECT_EQ(hit, 300u + 3u);
  EXPECT_EQ(find_inside_field(records, "DENVER", hit + 1), std::string_view::npos);
  // Unlike std::string_view::find, which returns 0 for an empty needle, this search reports no
  // hit.
  EXPECT_EQ(find_inside_field(records, ""), std::string_view::npos);
  // Record 1 has a run of more than 51 blanks, but it crosses field boundaries, so a needle longer
  // than a field still finds nothing.
  EXPECT_EQ(find_inside_field(records, std::string(51, ' ')), std::string_view::npos);
  // A needle that ends exactly at a field's end is inside it.
  EXPECT_EQ(find_inside_field(records, std::string(47, ' ') + "DEN"), 0u);
}

}  // namespace
}  // namespace recordia
