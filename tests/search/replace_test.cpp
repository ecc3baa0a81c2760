#include "search/replace.h"

#include <gtest/gtest.h>

#include "data/record_file.h"

namespace recordia {
namespace {

TEST(SearchReplaceTest, FieldWritten) {
  struct Case {
    std::string field;  // as stored, filled to 50
    std::string search, replace;
    std::string written;  // the field stored back, filled to 50
  };
  const std::string full = std::string(48, 'x') + "AB";
  const Case cases[] = {
      {"SMITH", "SMITH", "JONES", "JONES"},
      {"SMITHSON", "SMITH", "JONES", "JONESSON"},
      // Case matters when replacing.
      {"Smith", "SMITH", "JONES", "Smith"},
      // Shrinking moves the rest left, blanks fill the end.
      {"AAAB tail", "AA", "B", "BAB tail"},
      // Growing pushes characters beyond 50 out.
      {"A" + std::string(48, '.') + "A", "A", "XYZ", "XYZ" + std::string(47, '.')},
      {full, "AB", "ABCD", full},
      // Non-overlapping, left to right, in the field as it was.
      {"AAAA", "AA", "A", "AA"},
      {"ABAB", "AB", "ABAB", "ABABABAB"},
      {"ABC ABC", "ABC", "", " "},
      // An empty search part changes nothing.
      {"ABC", "", "X", "ABC"},
      {"ABC", std::string(51, 'A'), "X", "ABC"},
      {"A~B", "A", "B~C", "B~C~B"},
  };
  for (const Case& c : cases) {
    const std::string stored = field_text(c.field);
    EXPECT_EQ(field_text(replace_in_field(stored, c.search, c.replace)), field_text(c.written))
        << c.field << " " << c.search << "~" << c.replace;
  }
}

TEST(SearchReplaceTest, EveryFieldOfTheRecord) {
  RecordFields fields;
  for (auto& f : fields) f = field_text("a Smith SMITH");
  const RecordFields out = replace_in_fields(fields, "SMITH", "X");
  for (const auto& f : out) EXPECT_EQ(field_text(f), field_text("a Smith X"));
}

}  // namespace
}  // namespace recordia
