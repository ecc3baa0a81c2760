// End-to-end: Add Record in the real program under tmux. A record is typed, a line is drawn
// with Alt-L and a typed "─", the record is saved, and the files hold exactly what was typed;
// letters code page 437 lacks, and characters typed by their codes, reach the record too.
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

TEST(AddRecordE2eTest, LettersCodePage437LacksAndCodedCharactersAreTyped) {
  if (!TmuxSession::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession session;
  session.start("clients");
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
  session.literal("1");
  ASSERT_TRUE(session.wait_for("Edit line then press [ENTER] or [DN ARROW]"));
  // "ø" is no character of code page 437: typed as "o", and the bottom line says so.
  session.bytes("N\xC3\xB8");
  ASSERT_TRUE(session.wait_for("Not in code page 437: typed as o."))
      << ::testing::PrintToString(session.capture());
  // Alt and three digits: 227 (pi) and 1 (the smiling face), which is no key.
  session.bytes(
      "rregade \x1b"
      "2\x1b"
      "2\x1b"
      "7\x1b"
      "0\x1b"
      "0\x1b"
      "1");
  ASSERT_TRUE(session.wait_for("Norregade \u03C0\u263A"))
      << ::testing::PrintToString(session.capture());
  EXPECT_EQ(session.capture()[24].find("Not in code page 437"), std::string::npos);
  session.keys("Enter Enter Enter Enter Enter Enter");
  ASSERT_TRUE(session.wait_for("[S] Save Record"));
  session.literal("S");
  ASSERT_TRUE(session.wait_until([&] { return session.file("CLIENTS.CNT") == "2\r\n"; }));
  EXPECT_EQ(session.file("CLIENTS").substr(0, 13), "Norregade \xE3\x01 ");
  session.keys("Escape");
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
  session.literal("7");
  EXPECT_TRUE(session.program_ended());
}

}  // namespace
}  // namespace recordia::e2e
