// Key sequences the end-to-end tests share: on the demo data file, from the main menu, an
// in-string search for "denver" with an action of the all-fields menu (search, all fields, the
// action, the name, no second name).
#pragma once

#include <gtest/gtest.h>

#include "e2e/tmux_session.h"

namespace recordia::e2e {

// action: the all-fields menu's key ("1" Scan/Edit, "2" 3.5-inch labels, ...).
inline void search_denver(TmuxSession& session, const char* action) {
  session.literal("2");
  ASSERT_TRUE(session.wait_for("1) In-string search"));
  session.literal("1");
  ASSERT_TRUE(session.wait_for("Total Records=  30"));
  session.literal(action);
  ASSERT_TRUE(session.wait_for("Enter search name or [ENTER]-only for all records:"));
  session.literal("denver");
  session.keys("Enter");
  ASSERT_TRUE(session.wait_for("Enter SECOND search name or [ENTER] only for none:"));
  session.keys("Enter");
}

// A search print run of 3.5-inch labels.
inline void print_denver_labels(TmuxSession& session) { search_denver(session, "2"); }

}  // namespace recordia::e2e
