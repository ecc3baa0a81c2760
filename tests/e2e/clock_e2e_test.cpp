// End-to-end: the program takes today's date from the system clock, so a clock set by
// libfaketime shows on the record screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/tmux_session.h"

namespace recordia::e2e {
namespace {

std::string faketime_library() {
  for (const char* path : {"/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1",
                           "/usr/lib/aarch64-linux-gnu/faketime/libfaketime.so.1",
                           "/usr/lib/faketime/libfaketime.so.1"})
    if (std::filesystem::exists(path)) return path;
  return "";
}

TEST(ClockE2eTest, RecordScreenShowsTheSystemDate) {
  if (!TmuxSession::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  std::string library = faketime_library();
  if (library.empty()) GTEST_SKIP() << "libfaketime is not installed";
  TmuxSession session;
  // The sanitizer runtime accepts a preloaded library only when told so.
  session.start("clients",
                "FAKETIME='@1993-03-05 10:00:00' FAKETIME_DONT_FAKE_MONOTONIC=1 LD_PRELOAD=" +
                    library + " ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0");
  // Loading the preloaded clock makes start-up slower on a busy machine.
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version", std::chrono::seconds(20)));
  session.literal("1");
  ASSERT_TRUE(session.wait_for("Today's date: 03/05/93"))
      << ::testing::PrintToString(session.capture());
  EXPECT_TRUE(session.wait_for("Today's sort date: 930305"));
  session.keys("Escape");
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
  session.literal("7");
  EXPECT_TRUE(session.program_ended());
}

}  // namespace
}  // namespace recordia::e2e
