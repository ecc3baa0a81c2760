// The notices of printouts on the main menu's free rows 18 to 21: each in as many rows as it
// needs, broken at blanks; those that do not fit counted on the last row; nothing written when
// there are none.
#include "print/printout_notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/print_job_notes.h"
#include "testing/scripted_terminal.h"

namespace recordia::testing {
namespace {

struct NoticeFixture {
  ScriptedTerminal terminal;
  Console console{terminal};
  MemoryPrinterSink sink;
  PrinterPort printer{sink};
  App app{console, printer};

  // Row r from column 1, its trailing blanks dropped.
  std::string row(int r) const {
    std::string text;
    for (int c = 1; c <= 80; ++c) text += static_cast<char>(console.screen().cell(r, c).ch);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

TEST(PrintoutNotices, EachNoticeTakesTheRowsItNeedsAndThoseLeftOutAreCounted) {
  const std::string long_one =
      "Labels printed small: labels on 5160 print at 5.8 pt, below 6 pt: "
      "label 2's line \"WWWWWWWWWWWWWWWWWWWW...\" is 4.50 in wide, the cell 2.50 in";
  struct Case {
    const char* name;
    std::vector<std::string> notices;
    std::vector<std::string> rows;  // rows 18 to 21
  };
  const Case cases[] = {
      {"none", {}, {"", "", "", ""}},
      {"one short",
       {"Printout held: queue Q is stopped"},
       {" Printout held: queue Q is stopped", "", "", ""}},
      {"one long, broken at a blank",
       {long_one},
       {" Labels printed small: labels on 5160 print at 5.8 pt, below 6 pt: label 2's",
        "   line \"WWWWWWWWWWWWWWWWWWWW...\" is 4.50 in wide, the cell 2.50 in", "", ""}},
      {"more than fit",
       {long_one, long_one, "third", "fourth"},
       {" Labels printed small: labels on 5160 print at 5.8 pt, below 6 pt: label 2's",
        "   line \"WWWWWWWWWWWWWWWWWWWW...\" is 4.50 in wide, the cell 2.50 in",
        " ... and 3 more notices of the printout: see the print log", ""}},
      {"four short ones fill the rows",
       {"one", "two", "three", "four"},
       {" one", " two", " three", " four"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NoticeFixture f;
    take_printout_notices();
    for (const std::string& notice : c.notices) show_printout_notice(notice);
    draw_printout_notices(f.app);
    for (int r = 18; r <= 21; ++r)
      EXPECT_EQ(f.row(r), c.rows[static_cast<std::size_t>(r - 18)]) << r;
    EXPECT_TRUE(take_printout_notices().empty());  // shown once
  }
}

}  // namespace
}  // namespace recordia::testing
