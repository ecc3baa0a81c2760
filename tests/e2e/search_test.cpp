// End-to-end: an in-string search of the demo data file in the real program, stepping through
// the hits with SPACE to the end screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/denver_labels.h"
#include "e2e/tmux_session.h"

namespace recordia::e2e {
namespace {

TEST(SearchE2eTest, DenverHitsOneAfterAnotherThenTheEndScreen) {
  if (!TmuxSession::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession session(true);
  session.start("DEMO");
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
  search_denver(session, "1");

  // The records of the demo file that mention Denver, in file order.
  const std::vector<std::pair<std::string, std::string>> hits = {
      {"2", "Osgood Fairweather"}, {"5", "Tobias Wrenfield"}, {"9", "Ferris & Lowe Printers"},
      {"14", "Ignatius Pell"},     {"23", "Leopold Kestrel"}, {"30", "Rupert Langley"},
  };
  for (const auto& [number, name] : hits) {
    ASSERT_TRUE(session.wait_for(name)) << "record " << number;
    EXPECT_TRUE(session.wait_for("Record No: " + number + " "));
    EXPECT_TRUE(session.wait_for("[SPACE]  Search"));
    session.literal(" ");
  }
  ASSERT_TRUE(session.wait_for("Record not found...Press any key"));
  session.literal("x");
  ASSERT_TRUE(session.wait_for("Search / Get Record"));
  session.literal("7");
  EXPECT_TRUE(session.program_ended());
}

}  // namespace
}  // namespace recordia::e2e
