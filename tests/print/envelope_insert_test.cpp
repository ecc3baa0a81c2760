// The #10 envelope insert: two per 66-line page, and the page completion of the main menu.
#include "print/envelope_insert.h"

#include <gtest/gtest.h>

#include "print/layout_fixture.h"

namespace recordia::testing {
namespace {

std::string insert_body() {
  std::string out = lf(15) + NL;
  for (int k = 1; k <= 5; ++k) out += blanks(9) + test_field(k) + NL;
  out += " \r\n \r\n \r\n" + std::string(79, '-') + NL;
  return out;
}

TEST(EnvelopeInsert, TwoInsertsFillOnePageAndOnlyTheFirstStartsWithTheRule) {
  LayoutFixture f;
  const std::string rule = std::string(79, '-') + NL;
  print_insert(f.port, f.state);
  const std::string first = f.take();
  EXPECT_EQ(first, rule + insert_body());
  EXPECT_EQ(lines_of(first), 26);
  EXPECT_EQ(f.state.inserts_on_page, 1);

  print_insert(f.port, f.state);
  const std::string second = f.take();
  EXPECT_EQ(second, insert_body() + lf(14) + NL);
  EXPECT_EQ(lines_of(second), 40);
  EXPECT_EQ(f.state.inserts_on_page, 0);

  // A third insert starts a new page.
  print_insert(f.port, f.state);
  EXPECT_EQ(f.take(), rule + insert_body());
}

TEST(EnvelopeInsert, CompletingAHalfUsedPageFeeds40LinesOnce) {
  LayoutFixture f;
  print_insert(f.port, f.state);
  const int first = lines_of(f.take());
  complete_insert_page(f.port, f.state);
  EXPECT_EQ(f.take(), lf(39) + NL);
  EXPECT_EQ(first + 40, 66);
  complete_insert_page(f.port, f.state);
  EXPECT_EQ(f.take(), "");
}

TEST(EnvelopeInsert, ADeadPrinterAtPageCompletionIsReportedOnceAndNotFedAgain) {
  LayoutFixture f;
  f.state.inserts_on_page = 1;
  FailingSink dead(27);
  f.port.set_sink(dead);
  EXPECT_THROW(complete_insert_page(f.port, f.state), BasicError);
  EXPECT_EQ(f.state.inserts_on_page, 0);
  EXPECT_NO_THROW(complete_insert_page(f.port, f.state));
  EXPECT_EQ(dead.writes, 1);
}

TEST(EnvelopeInsert, AnInsertTheDeadPrinterRefusedIsNotCountedOnThePage) {
  struct Case {
    int before;    // inserts on page before the call
    int accepted;  // writes the printer takes before it dies
    int after;     // inserts on page after the failed call
  };
  const Case cases[] = {
      {0, 0, 0},  // the first insert is refused: no half page to feed at the menu
      {1, 0, 1},  // the second insert is refused: the page is still half used
      {1, 1, 0},  // the second insert went out, its page-end feed did not
  };
  for (const Case& c : cases) {
    LayoutFixture f;
    f.state.inserts_on_page = c.before;
    FailingSink dying(27, c.accepted);
    f.port.set_sink(dying);
    EXPECT_THROW(print_insert(f.port, f.state), BasicError) << c.before << c.accepted;
    EXPECT_EQ(f.state.inserts_on_page, c.after) << c.before << c.accepted;
    EXPECT_EQ(lines_of(dying.bytes), c.accepted == 1 ? 25 : 0) << c.before << c.accepted;
  }
}

}  // namespace
}  // namespace recordia::testing
