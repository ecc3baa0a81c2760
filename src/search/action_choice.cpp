#include "search/action_choice.h"

#include "core/colours.h"
#include "platform/conversions.h"
#include "platform/key_text.h"
#include "search/search_help.h"
#include "search/search_screen.h"

namespace recordia {

void draw_action_items(Ui ui, std::span<const ActionChoice> choices) {
  set_normal_colours(ui);
  for (const ActionChoice& c : choices)
    if (!c.item.empty()) ui.console.write_at(c.row, 18, c.item);
  set_highlight_colours(ui);
  for (const ActionChoice& c : choices)
    if (!c.item.empty()) ui.console.write_at(c.row, 18, c.item.substr(0, 1));
}

const ActionChoice* find_action_choice(std::span<const ActionChoice> choices,
                                       const std::string& key) {
  const std::string upper = upper_case(key);
  // Tested before upper[0] is read, so empty or longer key text matches nothing.
  if (upper.size() != 1) return nullptr;
  for (const ActionChoice& c : choices)
    if (c.key == upper[0]) return &c;
  return nullptr;
}

const ActionChoice* wait_for_action_choice(Ui ui, std::span<const ActionChoice> choices,
                                           void (*redraw)(Ui), void (*refuse)(Ui)) {
  for (;;) {
    const std::string key = ui.console.wait_key();
    if (key == std::string(1, kEsc)) return nullptr;
    if (key == extended_key(scan::kF1)) {
      search_action_help(ui);
      draw_search_frame(ui);
      redraw(ui);
      continue;
    }
    if (const ActionChoice* choice = find_action_choice(choices, key)) return choice;
    refuse(ui);
  }
}

void take_action_choice(Ui ui, const ActionChoice& choice) {
  if (!choice.status.empty()) {
    set_reverse_colours(ui);
    ui.console.write_at(choice.row, 18, choice.status);
  }
  set_normal_colours(ui);
}

}  // namespace recordia
