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

bool printer_ready_prompt(Ui ui, std::string_view text) {
  const ColourPair& normal = ui.normal_colours;
  ui.console.set_colour(normal.foreground + kBlinking, normal.background);
  ui.console.write_at(kPromptRow, kPromptColumn, text);
  set_normal_colours(ui);
  return ui.console.wait_key() != std::string(1, kEsc);
}

}  // namespace recordia
