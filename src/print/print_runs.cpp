#include "print/print_runs.h"

#include <string>

#include "core/colours.h"
#include "platform/key_text.h"

namespace recordia {

namespace {
constexpr int kBlinking = 16;  // added to a foreground colour
constexpr int kPromptRow = 15;
constexpr int kPromptColumn = 20;
}  // namespace

bool stop_test(Ui ui) { return !ui.console.poll_key().empty(); }

bool printer_ready_prompt(App& app, std::string_view text) {
  const ColourPair& normal = app.state.normal_colours;
  app.console.set_colour(normal.foreground + kBlinking, normal.background);
  app.console.write_at(kPromptRow, kPromptColumn, text);
  set_normal_colours(app);
  return app.console.wait_key() != std::string(1, kEsc);
}

}  // namespace recordia
