// End-to-end test of what typing in the line editor writes to the terminal: the colours are
// set only where they change, and in insert mode the rest of the line is moved by the
// terminal's insert- and delete-character operations, so an overtyped character costs at
// most 12 bytes and an inserted one at most 20 on terminals with those operations; and the
// screen stays exact to the character and its colours (Backspace and Delete included), the
// same as the program draws it whole, on those terminals and on one without. The figures
// are printed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "e2e/tmux_session.h"

namespace recordia::e2e {
namespace {

constexpr const char* kText = "Hello World and more text here";

// One cell as it looks: its character, its background, reverse video, and for a character
// that is not a blank its foreground, bold and blink (a blank shows none of them).
struct Look {
  std::string ch;
  int background = 49, foreground = 39;
  bool reverse = false, bold = false, blink = false;
  bool operator==(const Look&) const = default;
};

// The cells of a pane captured with its colours (capture-pane -e), 80 a row: the blanks that
// end a row, which the capture leaves out, in the colours in force where it ends.
std::vector<std::vector<Look>> looks(const std::vector<std::string>& rows) {
  std::vector<std::vector<Look>> screen;
  Look at;
  for (const std::string& row : rows) {
    std::vector<Look> cells;
    for (std::size_t i = 0; i < row.size();) {
      if (row[i] == '\x1b' && i + 1 < row.size() && row[i + 1] == '[') {
        const std::size_t end = row.find('m', i);
        if (end == std::string::npos) break;
        std::string params = row.substr(i + 2, end - i - 2);
        if (params.empty()) params = "0";
        std::size_t start = 0;
        while (start <= params.size()) {
          std::size_t semi = params.find(';', start);
          if (semi == std::string::npos) semi = params.size();
          const int n = std::stoi(params.substr(start, semi - start));
          if (n == 0)
            at = Look{};
          else if (n == 1)
            at.bold = true;
          else if (n == 5)
            at.blink = true;
          else if (n == 7)
            at.reverse = true;
          else if ((n >= 30 && n <= 39) || (n >= 90 && n <= 97))
            at.foreground = n;
          else if ((n >= 40 && n <= 49) || (n >= 100 && n <= 107))
            at.background = n;
          start = semi + 1;
        }
        i = end + 1;
        continue;
      }
      std::size_t length = 1;
      const auto lead = static_cast<unsigned char>(row[i]);
      if (lead >= 0xF0)
        length = 4;
      else if (lead >= 0xE0)
        length = 3;
      else if (lead >= 0xC0)
        length = 2;
      Look cell = at;
      cell.ch = row.substr(i, length);
      cells.push_back(cell);
      i += length;
    }
    while (cells.size() < 80) {
      Look blank = at;
      blank.ch = " ";
      cells.push_back(blank);
    }
    for (Look& cell : cells)
      if (cell.ch == " ") cell.foreground = 39, cell.bold = cell.blink = false;
    screen.push_back(cells);
  }
  return screen;
}

class LineEditorBytesE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  }
  std::uintmax_t recorded(TmuxSession& session) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(session.folder() + "/pane-output", ec);
    return ec ? 0 : size;
  }
  // Sends the keys, waits until row 4 holds the field text, then until the recorded bytes
  // stop growing; returns the bytes the program wrote for the keys.
  std::uintmax_t type(TmuxSession& session, const std::string& tmux_keys,
                      const std::string& field) {
    const std::uintmax_t before = recorded(session);
    session.keys(tmux_keys);
    EXPECT_TRUE(session.wait_until([&] {
      return session.capture()[3].find("█ " + field + " ") != std::string::npos;
    })) << "waiting for '"
        << field << "' in " << session.capture()[3];
    std::uintmax_t now = recorded(session);
    for (int quiet = 0; quiet < 3;) {
      ::usleep(50000);
      const std::uintmax_t later = recorded(session);
      quiet = later == now ? quiet + 1 : 0;
      now = later;
    }
    return now - before;
  }
};

TEST_F(LineEditorBytesE2eTest, InsertModeCostsAtMostTwiceOvertypeAndTheLineStaysExact) {
  struct Case {
    const char* term;
    bool bounded;  // the terminal can insert and delete characters
  };
  for (const Case& c :
       {Case{"tmux-256color", true}, Case{"xterm-256color", true}, Case{"vt100", false}}) {
    SCOPED_TRACE(c.term);
    TmuxSession session;
    session.open_shell();
    session.record_output(session.folder() + "/pane-output");
    session.run_in_shell("T", std::string("TERM=") + c.term);
    ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"));
    session.literal("1");
    ASSERT_TRUE(session.wait_for("Record No:"));
    const std::string row_before = session.capture()[3];
    session.literal(kText);
    ASSERT_TRUE(session.wait_for(kText));
    session.keys("Home");
    // The line as the editor is to show it, with the border and caption after the field
    // where they were.
    std::string field = kText;
    const std::uintmax_t overtype = type(session, "X", field = "Xello World and more text here");
    type(session, "IC", field);
    const std::uintmax_t insert = type(session, "Y", field = "XYello World and more text here");
    const std::uintmax_t insert_again =
        type(session, "Z", field = "XYZello World and more text here");
    const std::uintmax_t backspace =
        type(session, "BSpace", field = "XYello World and more text here");
    type(session, "Right", field);
    const std::uintmax_t del = type(session, "DC", field = "XYelo World and more text here");
    const std::string row = session.capture()[3];
    const std::size_t at = row_before.find("█ ") + std::string("█ ").size();
    EXPECT_EQ(row.substr(0, at), row_before.substr(0, at));
    EXPECT_EQ(row.substr(at), field + row_before.substr(at + field.size()));
    // Colours too: the screen as the updates left it is the screen drawn whole again (after a
    // resize).
    const std::vector<std::string> updated = session.capture_with_colours();
    for (const char* width : {"81", "80"}) {
      session.resize(std::stoi(width), 25);
      ASSERT_TRUE(
          session.wait_until([&] { return session.pane_format("#{pane_width}") == width; }));
      ::usleep(300000);
    }
    const auto redrawn = looks(session.capture_with_colours());
    const auto written = looks(updated);
    ASSERT_EQ(redrawn.size(), written.size());
    for (std::size_t r = 0; r < redrawn.size(); ++r)
      for (std::size_t k = 0; k < redrawn[r].size() && k < written[r].size(); ++k)
        EXPECT_EQ(written[r][k], redrawn[r][k]) << "row " << r + 1 << ", column " << k + 1;
    std::cout << c.term << ": overtype " << overtype << " bytes, insert " << insert << " and "
              << insert_again << ", backspace " << backspace << ", delete " << del << "\n";
    if (c.bounded) {
      EXPECT_GT(overtype, 0u);
      EXPECT_LE(overtype, 12u);
      EXPECT_LE(insert, 20u);
      EXPECT_LE(insert_again, 20u);
    }
    // Backspace and Delete move the line too, and must write the blank they leave at its end.
    EXPECT_GT(backspace, 0u);
    EXPECT_GT(del, 0u);
  }
}

}  // namespace
}  // namespace recordia::e2e
