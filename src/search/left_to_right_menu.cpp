// The left-to-right menu: the found-record action of a left-string search.
#include "search/left_to_right_menu.h"

#include "core/colours.h"
#include "search/action_choice.h"
#include "search/field_menu.h"

namespace recordia {

namespace {

// Each item is 46 characters, covering a status line written there before.
constexpr ActionChoice kChoices[] = {
    {'1', 10, "1) Search Left to Right-Scan/Edit             ",
     "   Search Left to Right-Scan/Edit ", FoundRecordAction::scan_edit},
    {'2', 11, "2) Search Left to Right-Print 3.5 Inch Labels ",
     "   Search Left to Right-Print 3.5 Inch Labels ", FoundRecordAction::labels_6},
    {'3', 12, "3) Search Left to Right-Print #10 Inserts     ",
     "   Search Left to Right-Print #10 Inserts ", FoundRecordAction::inserts},
    {'4', 13, "4) Search Left to Right-Print Special Labels  ",
     "   Search Left to Right-Print Special Labels ", FoundRecordAction::special_labels},
};

void draw_menu(Ui ui) {
  draw_action_items(ui, kChoices);
  set_normal_colours(ui);
  ui.console.write_at(14, 35, "[ESC] Menu");
  set_highlight_colours(ui);
  ui.console.write_at(14, 36, "ESC");
  set_normal_colours(ui);
}

}  // namespace

Next left_to_right_menu(App& app) {
  for (;;) {
    draw_menu(app);
    const ActionChoice* choice =
        wait_for_action_choice(app, kChoices, draw_menu, [](Ui ui) { ui.console.error_signal(); });
    if (!choice) return Next::main_menu;
    take_action_choice(app, *choice);
    // Next::stay after Esc in the field menu: the action is chosen afresh.
    if (const Next next = field_menu(app, choice->action); next != Next::stay) return next;
  }
}

}  // namespace recordia
