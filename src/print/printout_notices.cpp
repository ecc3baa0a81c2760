#include "print/printout_notices.h"

#include <string>
#include <vector>

#include "core/colours.h"
#include "platform/print_job_notes.h"

namespace recordia {

namespace {
constexpr int kFirstRow = 18;
constexpr int kRows = 4;
constexpr int kColumn = 2;
constexpr std::size_t kWidth = 78;
}  // namespace

void draw_printout_notices(App& app) {
  const std::vector<std::string> notices = take_printout_notices();
  if (notices.empty()) return;
  set_normal_colours(app);
  const std::size_t shown = notices.size() <= kRows ? notices.size() : kRows - 1;
  for (std::size_t i = 0; i < shown; ++i)
    app.console.write_at(kFirstRow + static_cast<int>(i), kColumn, notices[i].substr(0, kWidth));
  if (shown < notices.size())
    app.console.write_at(kFirstRow + kRows - 1, kColumn,
                         "... and " + std::to_string(notices.size() - shown) +
                             " more notices of the printout: see the print log");
}

}  // namespace recordia
