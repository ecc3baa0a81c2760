#include "platform/conversions.h"

#include <gtest/gtest.h>

namespace recordia {
namespace {

TEST(NumberForm, SignDigitsAndTrailingBlank) {
  struct Case {
    double value;
    const char* form;
  } cases[] = {
      {53, " 53 "},     {0, " 0 "},       {-3, "-3 "},        {12.5, " 12.5 "},
      {0.5, " .5 "},    {-0.25, "-.25 "}, {10000, " 10000 "}, {1234567, " 1234567 "},
      {1e7, " 1E+07 "}, {-300, "-300 "},  {7.5, " 7.5 "},     {125.5, " 125.5 "},
  };
  for (const Case& c : cases) EXPECT_EQ(number_form(c.value), c.form) << c.value;
}

TEST(NumberDigits, FileFormHasNoBlanks) {
  EXPECT_EQ(number_digits(15), "15");
  EXPECT_EQ(number_digits(2.5), "2.5");
  EXPECT_EQ(number_digits(-1), "-1");
}

TEST(NumericValue, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"  12.5ABC", 12.5}, {"ABC", 0},   {"-3E2", -300}, {"", 0},
      {"\t\n7", 7},        {"1,250", 1}, {"$125", 0},    {"  125.50", 125.5},
      {"   -20.5", -20.5}, {"+4", 4},    {"2d1", 20},    {"1.5.5", 1.5},
      {"3e", 3},           {"12 3", 12}, {".5", 0.5},    {"-", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(numeric_value(c.text), c.value) << c.text;
}

// Ties go to the even side, so 35.5 and 36.5 both become 36.
TEST(WholeNumber, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    long whole;
  } cases[] = {{2.5, 2}, {3.5, 4}, {35.5, 36}, {36.5, 36}, {-2.5, -2}, {7.4, 7}, {0.5, 0}};
  for (const Case& c : cases) EXPECT_EQ(whole_number(c.value), c.whole) << c.value;
}

TEST(UpperCase, LettersAndTheSevenCodePageLetters) {
  EXPECT_EQ(upper_case("smith, John 9"), "SMITH, JOHN 9");
  EXPECT_EQ(upper_case("\x84\x94\x81\x82\xA4\x86\x87"), "\x8E\x99\x9A\x90\xA5\x8F\x80");
  EXPECT_EQ(upper_case("\xE1\x91{"), "\xE1\x91{");
}

TEST(FitField, CutsOrFillsWithBlanks) {
  EXPECT_EQ(fit_field(std::string(60, 'x'), 50), std::string(50, 'x'));
  EXPECT_EQ(fit_field("ABC", 50), "ABC" + std::string(47, ' '));
  EXPECT_EQ(trim_blanks("  SMITH JOHN  "), "SMITH JOHN");
  EXPECT_EQ(trim_blanks("   "), "");
}

// Only the last two digits of the year are kept, so as text a 1999 code sorts after a 2026 one.
TEST(DateCode, YearMonthDayFromMonthDayYear) {
  EXPECT_EQ(date_code("12-20-2026"), "261220");
  EXPECT_EQ(date_code("01-05-1999"), "990105");
}

}  // namespace
}  // namespace recordia
