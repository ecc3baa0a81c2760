// The all-fields menu: the found-record action of an in-string search, its direction, and the
// replace hints.
#include "search/all_fields_menu.h"

#include "core/colours.h"
#include "search/action_choice.h"
#include "search/exact_record.h"
#include "search/search_engine.h"

namespace recordia {

namespace {

// Key B shares the row of key 1 and writes no status line.
constexpr ActionChoice kChoices[] = {
    {'X', 6, "X) Search All Fields...Print.LG-BLNK.RA Labels",
     "   Search All Fields...Print.LG-BLNK.RA Labels ", FoundRecordAction::large_blank_ra},
    {'Y', 7, "Y) Search All Fields...Print.SM-BLNK.RA Labels",
     "   Search All Fields...Print.SM-BLNK.RA Labels ", FoundRecordAction::small_blank_ra},
    {'Z', 8, "Z) Search All Fields...Print.LG-BORD.RA Labels",
     "   Search All Fields...Print.LG-BORD.RA Labels ", FoundRecordAction::large_bordered_ra},
    {'1', 9, "1) Search All Fields...Scan-Edit B) Backward", "   Search All Fields...Scan-Edit ",
     FoundRecordAction::scan_edit},
    {'B', 9, "", "", FoundRecordAction::scan_edit},
    {'2', 10, "2) Search All Fields...Print 3.5 6-LPI Labels",
     "   Search All Fields...Print 3.5 6-LPI Labels ", FoundRecordAction::labels_6},
    {'3', 11, "3) Search All Fields...Print #10 Inserts",
     "   Search All Fields...Print #10 Inserts ", FoundRecordAction::inserts},
    {'4', 12, "4) Search All Fields...Print Special Labels",
     "   Search All Fields...Print Special Labels ", FoundRecordAction::special_labels},
    {'5', 13, "5) Search All Fields...Print 3.5 8-LPI Labels",
     "   Search All Fields...Print 3.5 8-LPI Labels ", FoundRecordAction::labels_8},
    {'6', 14, "6) Search All Fields...Total Numbers in Field 1",
     "   Search All Fields...Total Numbers in Field 1", FoundRecordAction::total},
};

// Shown for key 1 alone; neither B nor a print choice brings them up.
constexpr ScreenText kReplaceHints[] = {
    {2, 11, Colours::Reverse, " Search and replace with verify: SEARCHNAME~REPLACENAME  "},
    {3, 11, Colours::Reverse, " Search and replace w/no verify: SEARCHNAME~~REPLACENAME "},
    {23, 1, Colours::Reverse,
     "CAUTION:IF REPLACE NAME IS LONGER THAN SEARCH NAME, RH CHARACTERS COULD BE LOST"},
};

void draw_menu(Ui ui) {
  draw_action_items(ui, kChoices);
  set_normal_colours(ui);
  ui.console.write_at(25, 35, "[ESC] Menu");
  set_highlight_colours(ui);
  ui.console.write_at(9, 51, "B");
  ui.console.write_at(25, 36, "ESC");
  set_normal_colours(ui);
}

}  // namespace

Next all_fields_menu(App& app, AllFieldsMenuUse use) {
  State& s = app.state;
  draw_menu(app);
  if (use == AllFieldsMenuUse::exact_record) return exact_record_prompt(app);
  // A key that is no choice gets the short beep here, not the error signal.
  const ActionChoice* choice =
      wait_for_action_choice(app, kChoices, draw_menu, [](Ui ui) { ui.console.beep(); });
  if (!choice) return Next::main_menu;
  if (choice->key == '1') draw_texts(app, kReplaceHints);
  take_action_choice(app, *choice);
  s.backward_search_flag = choice->key == 'B' ? 1 : 0;
  return start_in_string_search(app, choice->action);
}

}  // namespace recordia
