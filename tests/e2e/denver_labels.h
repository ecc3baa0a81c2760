// A key sequence the end-to-end tests share: on the demo data file, from the main menu, a
// search print run of 3.5-inch labels for "denver" (search, all fields, labels, the name, no
// second name).
#pragma once

#include <gtest/gtest.h>

#include "e2e/tmux_session.h"

namespace recordia::e2e {

inline void print_denver_labels(TmuxSession& session) {
  session.literal("2");
  ASSERT_TRUE(session.wait_for("1) In-string search"));
  session.literal("1");
  ASSERT_TRUE(session.wait_for("Total Records=  30"));
  session.literal("2");
  ASSERT_TRUE(session.wait_for("Enter search name or [ENTER]-only for all records:"));
  session.literal("denver");
  session.keys("Enter");
  ASSERT_TRUE(session.wait_for("Enter SECOND search name or [ENTER] only for none:"));
  session.keys("Enter");
}

}  // namespace recordia::e2e
