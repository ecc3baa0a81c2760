// What typing puts into a field of the record screen and into a prompt: a character that code
// page 437 lacks is written as imported text is, with a notice on row 25 until the next key;
// any character of code page 437, the glyphs of the control codes too, can be typed by its
// code (Alt and three digits).
#include <gtest/gtest.h>

#include <string>

#include "core/typed_text.h"
#include "program/record_fixture.h"

namespace recordia::testing {
namespace {

// Alt and the digits of a code, as a terminal sends them.
std::string alt_code(const std::string& digits) {
  std::string bytes;
  for (char d : digits) bytes += std::string("\x1b") + d;
  return bytes;
}

struct TypingCase {
  const char* what;
  std::string bytes;   // typed (UTF-8, as a terminal sends it) into the first field of a new record
  std::string field;   // what the field shows then, without its trailing blanks
  std::string notice;  // row 25 (empty: blank)
};

class TypingTest : public RecordScreenTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingTest, TypedCharactersFollowTheRuleOfStoredText) {
  const TypingCase& c = GetParam();
  start({});
  terminal.type("1");
  terminal.type_bytes(c.bytes);
  resume();
  std::string field = text_at(4, 15, 50);
  field.erase(field.find_last_not_of(" \xFF") + 1);
  EXPECT_EQ(field, c.field);
  // Row 25 as the terminal showed it while the program waited for the next key.
  std::string shown_row_25;
  for (int column = 1; column <= 80; ++column)
    shown_row_25 += static_cast<char>(terminal.shown().cell(25, column).ch);
  const std::string notice = c.notice.empty() ? "" : typing_notice_text(c.notice);
  EXPECT_EQ(shown_row_25, notice + std::string(80 - notice.size(), ' '));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypingTest,
    ::testing::Values(
        TypingCase{"a Danish o slash", "N\xC3\xB8rregade", "Norregade", ""},
        TypingCase{"a Polish n acute, and the notice of the last one", "Gda\xC5\x84", "Gdan", "n"},
        TypingCase{"Greek letters, those of code page 437 as they stand",
                   "\xCE\x93\xCE\xB9\xCE\xAC\xCE\xBD\xCE\xBD\xCE\xB7\xCF\x82", "\xE2iannes", "s"},
        TypingCase{"a ligature becomes two letters", "\xC5\x93", "oe", "oe"},
        TypingCase{"no Latin form at all", "\xF0\x9F\x98\x80", "?", "?"},
        TypingCase{"a letter code page 437 has: no notice", "Z\xC3\xBCrich", "Z\x81rich", ""},
        TypingCase{"the notice goes at the next key", "\xC3\xB8x", "ox", ""},
        TypingCase{"the smiling face by its code", alt_code("001"), "\x01", ""},
        TypingCase{"the note by its code is no Enter", alt_code("013") + "x", "\rx", ""},
        TypingCase{"the left arrow glyph typed as such is no Esc",
                   "\xE2\x86\x90"
                   "x",
                   "\x1bx", ""},
        TypingCase{"the house by its code", alt_code("127"), "\x7F", ""},
        TypingCase{"pi by its code", alt_code("227"), "\xE3", ""},
        TypingCase{"two letters where one fits: the second is taken back",
                   std::string(49, 'x') + "\xC5\x93", std::string(49, 'x') + "o", "oe"}),
    [](const ::testing::TestParamInfo<TypingCase>& param) {
      return "Case" + std::to_string(param.index);
    });

TEST_F(RecordScreenTest, TypedLettersAreSavedAsShownAndPromptsTakeThemToo) {
  start({});
  terminal.type("1");
  terminal.type_bytes("N\xC3\xB8rregade " + alt_code("003"));
  terminal.type("\r\r\r\r\r\rS");
  resume();
  EXPECT_EQ(stored(1).substr(0, 12), "Norregade \x03 ");
  // The same rule at a prompt: the search name finds the record.
  terminal.type(
      "\x1b"
      "211");
  terminal.type_bytes("N\xC3\xB8");
  resume();
  std::string shown_row_25;
  for (int column = 1; column <= 80; ++column)
    shown_row_25 += static_cast<char>(terminal.shown().cell(25, column).ch);
  EXPECT_EQ(shown_row_25.substr(0, 40), typing_notice_text("o").substr(0, 40));
  // A run from the main menu again: the name as typed finds the record.
  terminal.type("211");
  terminal.type_bytes("N\xC3\xB8");
  terminal.type("\r\r");
  resume();
  EXPECT_EQ(text_at(4, 15, 12), "Norregade \x03 ");
}

}  // namespace
}  // namespace recordia::testing
