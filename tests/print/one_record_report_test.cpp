// The one-record report: the whole page byte for byte, the long-name line break and the
// centring of the preset title.
#include "print/one_record_report.h"

#include <gtest/gtest.h>

#include "print/layout_fixture.h"

namespace recordia::testing {
namespace {

const std::string kRule50 = std::string(50, '-');

struct ReportFixture : LayoutFixture {
  ReportFixture() {
    state.current_file_name = "CLIENTS";
    state.preset_title = "MAIL-1";
    const char* captions[] = {" ACCT.NO.", " NAME    ", " ADDRESS ",
                              " CITY    ", " STATE   ", " PHONE   "};
    for (int k = 0; k < 6; ++k) state.field_captions[static_cast<std::size_t>(k)] = captions[k];
  }
};

TEST(OneRecordReport, APageOf66LinesWithEveryPartInItsColumn) {
  ReportFixture f;
  print_one_record_report(f.port, f.state, 12, "03-05-1993");
  std::string expected = lf(5) + NL;
  expected +=
      "FILE: CLIENTS" + blanks(13) + "RECORDIA-PRO RECORD NO: 12 " + blanks(15) + "03-05-1993" + NL;
  expected += blanks(26) + std::string(28, '-') + NL;
  expected += lf(4) + NL;
  expected += blanks(14) + kRule50 + NL;
  for (int k = 1; k <= 6; ++k) {
    expected += blanks(13) + f.state.field_captions[static_cast<std::size_t>(k - 1)] + ":" + NL;
    expected += std::string(" ") + NL;
    expected += blanks(14) + test_field(k) + NL;
    expected += blanks(14) + kRule50 + NL;
  }
  expected += lf(3) + NL + blanks(14) + kRule50 + NL;
  for (int k = 1; k <= 5; ++k) expected += blanks(14) + test_field(k) + NL;
  expected +=
      blanks(14) + kRule50 + NL + blanks(14) + test_field(6) + NL + blanks(14) + kRule50 + NL;
  expected += lf(3) + NL;
  expected += blanks(36) + "MAIL-1" + NL + blanks(36) + "------" + NL;
  expected += lf(8) + NL;
  const std::string bytes = f.take();
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(lines_of(bytes), 66);
}

TEST(OneRecordReport, AFileNameOfMoreThan20CharactersMakes67Lines) {
  struct Case {
    std::string name;
    int lines;
  };
  const Case cases[] = {{std::string(20, 'N'), 66}, {std::string(21, 'N'), 67}, {"", 66}};
  for (const Case& c : cases) {
    ReportFixture f;
    f.state.current_file_name = c.name;
    print_one_record_report(f.port, f.state, 1, "03-05-1993");
    const std::string bytes = f.take();
    EXPECT_EQ(lines_of(bytes), c.lines) << c.name;
    if (c.lines == 67) {
      EXPECT_NE(bytes.find("FILE: " + c.name + NL + blanks(26) + "RECORDIA-PRO"),
                std::string::npos);
    }
  }
}

TEST(OneRecordReport, TheTitleIsCentredOnColumn40WithHalvesToEven) {
  struct Case {
    std::string title;
    int column;
  };
  const Case cases[] = {
      {"MAIL-1", 37}, {"GENERIC", 36}, {"INVENTORY", 36}, {"USER-DEFINED FIELDS", 30}, {"", 40}};
  for (const Case& c : cases) {
    ReportFixture f;
    f.state.preset_title = c.title;
    print_one_record_report(f.port, f.state, 1, "03-05-1993");
    const std::string tail = lf(3) + NL + blanks(c.column - 1) + c.title + NL +
                             blanks(c.column - 1) + std::string(c.title.size(), '-') + NL + lf(8) +
                             NL;
    const std::string bytes = f.take();
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail) << c.title;
  }
}

}  // namespace
}  // namespace recordia::testing
