// Under screen or tmux, a byte that can only be an 8-bit Alt key (the outer xterm sets the
// eighth bit instead of sending Esc) is not typed into the field: the first one in a run says
// on row 25 how to fix it, until the next key.
#include "platform/meta_key_notice.h"

#include <gtest/gtest.h>

#include <string>

#include "program/record_fixture.h"

namespace recordia::testing {
namespace {

struct MetaCase {
  const char* what;
  const char* term;
  std::string bytes;  // typed after "ACME" in the first field of a new record
  bool notice;        // row 25 shows the notice at the end
  std::string field;  // the first field at the end
};

class MetaKeyNoticeProgramTest : public RecordScreenTest,
                                 public ::testing::WithParamInterface<MetaCase> {};

TEST_P(MetaKeyNoticeProgramTest, AnEightBitAltKeyIsToldOnceAndNeverTyped) {
  const MetaCase& c = GetParam();
  start({});
  terminal.set_term(c.term);
  terminal.type("1ACME");
  terminal.type_bytes(c.bytes);
  resume();
  // The screen as the terminal shows it: the notice lies over the model, which stays as the
  // program drew it.
  std::string shown_row_25;
  for (int column = 1; column <= 80; ++column)
    shown_row_25 += static_cast<char>(terminal.shown().cell(25, column).ch);
  const std::string notice =
      std::string(kMetaKeyNotice) + std::string(80 - kMetaKeyNotice.size(), ' ');
  EXPECT_EQ(shown_row_25 == notice, c.notice) << shown_row_25;
  EXPECT_NE(row(25), notice);
  std::string field = text_at(4, 15, 50);
  field.erase(field.find_last_not_of(" \xFF") + 1);
  EXPECT_EQ(field, c.field);
  EXPECT_EQ(read("CLIENTS"), "");  // nothing saved
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MetaKeyNoticeProgramTest,
    ::testing::Values(
        MetaCase{"Alt-D from the outer xterm under tmux", "tmux-256color", "\xE4", true, "ACME"},
        MetaCase{"under screen", "screen", "\xE4", true, "ACME"},
        MetaCase{"the next key takes the notice away", "tmux-256color", "\xE4X", false, "ACMEX"},
        MetaCase{"told once in a run", "tmux-256color", "\xE4X\xF3", false, "ACMEX"},
        MetaCase{"outside a multiplexer the byte is dropped silently", "xterm-256color", "\xE4",
                 false, "ACME"},
        MetaCase{"a typed a umlaut is a character", "tmux-256color", "\xC3\xA4", false,
                 "ACME\x84"}),
    [](const ::testing::TestParamInfo<MetaCase>& param) {
      return "Case" + std::to_string(param.index);
    });

}  // namespace
}  // namespace recordia::testing
