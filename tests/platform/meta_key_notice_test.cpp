#include "platform/meta_key_notice.h"

#include <gtest/gtest.h>

#include <string>

namespace recordia {
namespace {

std::string row_text(const Screen& screen, int row) {
  std::string text;
  for (int c = 1; c <= kScreenColumns; ++c) text += static_cast<char>(screen.cell(row, c).ch);
  return text;
}

TEST(MetaKeyNoticeTest, OnlyScreenAndTmuxAreMultiplexers) {
  struct {
    const char* term;
    bool multiplexer;
  } cases[] = {
      {"screen", true}, {"screen-256color", true}, {"tmux", true},   {"tmux-256color", true},
      {"xterm", false}, {"xterm-256color", false}, {"linux", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(term_is_multiplexer(c.term), c.multiplexer) << c.term;
}

TEST(MetaKeyNoticeTest, ShowsOnceUntilTheNextKeyOverRow25) {
  Screen model;
  for (int c = 1; c <= kScreenColumns; ++c) model.cell(25, c).ch = '-';
  model.cell(24, 1).ch = 'x';
  MetaKeyNotice notice(true);
  EXPECT_EQ(notice.shown(model).cell(25, 1).ch, '-');
  EXPECT_TRUE(notice.meta_byte_arrived());
  const Screen shown = notice.shown(model);
  std::string expected(kMetaKeyNotice);
  // Blanks fill the rest of the row, so none of the dashes beneath may show through.
  expected.resize(kScreenColumns, ' ');
  EXPECT_EQ(row_text(shown, 25), expected);
  EXPECT_EQ(shown.cell(25, 80).attr, (Attribute{0, 7, false}));
  EXPECT_EQ(shown.cell(24, 1).ch, 'x');
  EXPECT_EQ(model.cell(25, 1).ch, '-');  // the model stays as the program drew it
  EXPECT_TRUE(notice.key_delivered());
  EXPECT_EQ(row_text(notice.shown(model), 25), std::string(80, '-'));
  // With the notice already gone, a further key reports no change.
  EXPECT_FALSE(notice.key_delivered());
  // Told once in a run.
  EXPECT_FALSE(notice.meta_byte_arrived());
  EXPECT_FALSE(notice.showing());
  EXPECT_LE(kMetaKeyNotice.size(), static_cast<std::size_t>(kScreenColumns));
}

TEST(MetaKeyNoticeTest, OutsideAMultiplexerNothingShows) {
  MetaKeyNotice notice(false);
  EXPECT_FALSE(notice.meta_byte_arrived());
  EXPECT_FALSE(notice.showing());
}

}  // namespace
}  // namespace recordia
