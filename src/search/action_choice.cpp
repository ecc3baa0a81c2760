#include "search/action_choice.h"

#include "shell/colours.h"
#include "shell/console/conversions.h"

namespace recordia {

void draw_action_items(App& app, std::span<const ActionChoice> choices) {
  set_normal_colours(app);
  for (const ActionChoice& c : choices)
    if (!c.item.empty()) app.console.write_at(c.row, 18, c.item);
  set_highlight_colours(app);
  for (const ActionChoice& c : choices)
    if (!c.item.empty()) app.console.write_at(c.row, 18, c.item.substr(0, 1));
}

const ActionChoice* find_action_choice(std::span<const ActionChoice> choices,
                                       const std::string& key) {
  const std::string upper = upper_case(key);
  if (upper.size() != 1) return nullptr;
  for (const ActionChoice& c : choices)
    if (c.key == upper[0]) return &c;
  return nullptr;
}

void take_action_choice(App& app, const ActionChoice& choice) {
  if (!choice.status.empty()) {
    set_reverse_colours(app);
    app.console.write_at(choice.row, 18, choice.status);
  }
  set_normal_colours(app);
  app.state.clear_action_flags();
  if (choice.flag != nullptr) app.state.*(choice.flag) = 1;
}

}  // namespace recordia
