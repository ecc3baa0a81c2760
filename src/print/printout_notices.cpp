#include "print/printout_notices.h"

#include <string>
#include <vector>

#include "core/colours.h"
#include "platform/print_job_notes.h"

namespace recordia {

namespace {

constexpr int kFirstRow = 18;
constexpr std::size_t kRows = 4;
constexpr int kColumn = 2;
constexpr std::size_t kWidth = 78;

// The text in rows of at most kWidth columns, broken at a blank where there is one (a long
// path is broken where it must be); following rows start two columns in.
std::vector<std::string> rows_of(const std::string& text) {
  std::vector<std::string> rows;
  std::string rest = text;
  std::size_t width = kWidth;
  while (rest.size() > width) {
    std::size_t cut = rest.rfind(' ', width);
    if (cut == std::string::npos || cut < width / 2) cut = width;
    rows.push_back(rest.substr(0, cut));
    rest = "  " + rest.substr(cut + (rest[cut] == ' ' ? 1 : 0));
  }
  rows.push_back(rest);
  return rows;
}

}  // namespace

void draw_printout_notices(Ui ui) {
  const std::vector<std::string> notices = take_printout_notices();
  if (notices.empty()) return;
  std::vector<std::string> rows;
  std::size_t shown = 0;
  for (const std::string& notice : notices) {
    const std::vector<std::string> own = rows_of(notice);
    // The last row is kept for the count of those left out, unless this is the last notice.
    const std::size_t room = kRows - rows.size() - (shown + 1 < notices.size() ? 1 : 0);
    if (own.size() > room) break;
    rows.insert(rows.end(), own.begin(), own.end());
    ++shown;
  }
  if (shown < notices.size())
    rows.push_back("... and " + std::to_string(notices.size() - shown) +
                   " more notices of the printout: see the print log");
  set_normal_colours(ui);
  for (std::size_t i = 0; i < rows.size() && i < kRows; ++i)
    ui.console.write_at(kFirstRow + static_cast<int>(i), kColumn, rows[i]);
}

}  // namespace recordia
