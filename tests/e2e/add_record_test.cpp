// End-to-end: Add Record in the real program under tmux. A record is typed, a line is drawn
// with Alt-L and a typed "─", the record is saved, and the files hold exactly what was typed.
#include <gtest/gtest.h>

#include <string>

#include "e2e/tmux_session.h"

namespace recordia::e2e {
namespace {

std::string field(const std::string& text) { return text + std::string(50 - text.size(), ' '); }

TEST(AddRecordE2eTest, TypedRecordWithADrawnLineIsSaved) {
  if (!TmuxSession::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession session;
  session.start("clients");
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));

  session.literal("1");
  ASSERT_TRUE(session.wait_for("Edit line then press [ENTER] or [DN ARROW]"));
  session.literal("ACME TOOLS");
  session.keys("Enter");
  ASSERT_TRUE(session.wait_for("Edit line then press [ENTER] or [UP ARROW] or [DN ARROW]"));
  session.keys("M-l");
  session.literal("\u2500");  // "─", code 196
  session.keys("Enter");
  session.literal("12 MAIN ST");
  session.keys("Enter Enter Enter Enter");
  ASSERT_TRUE(session.wait_for("[S] Save Record")) << ::testing::PrintToString(session.capture());
  session.literal("S");
  ASSERT_TRUE(session.wait_until([&] { return session.file("CLIENTS.CNT") == "2\r\n"; }))
      << session.file("CLIENTS.CNT");
  ASSERT_TRUE(session.wait_for("[N] New  Record"));

  session.keys("Escape");
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
  session.literal("7");
  EXPECT_TRUE(session.program_ended());

  const std::string empty = "\xFF" + std::string(49, ' ');
  const std::string expected =
      field("ACME TOOLS") + std::string(50, '\xC4') + field("12 MAIN ST") + empty + empty + empty;
  EXPECT_EQ(session.file("CLIENTS"), expected);
  EXPECT_EQ(session.file("CLIENTS.CNT"), "2\r\n");
}

}  // namespace
}  // namespace recordia::e2e
