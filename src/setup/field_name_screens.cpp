// The "SELECT FIELD NAMES" screen, the sub-set viewer and the name entry.
#include "setup/field_name_screens.h"

#include "core/colours.h"
#include "core/line_input.h"
#include "data/field_names.h"
#include "data/setup_file.h"
#include "platform/conversions.h"
#include "platform/key_text.h"

namespace recordia {

namespace {

// A field name is typed from column 46; the cursor never reaches column 55, so 8 characters fit.
constexpr int kNameInputLimit = 55;

const std::string kRule40(40, '\xC4');

// Leaves the highlight colours of the two digits in force: the viewer and the name entry
// clear their screens and write in them.
void draw_select_screen(Ui ui) {
  ui.console.clear_screen();
  const ScreenText texts[] = {
      {9, 31, Colours::Normal, "SELECT FIELD NAMES"},
      {10, 20, Colours::Normal, kRule40},
      {11, 20, Colours::Normal, "1) View/Select fixed field name sub-sets"},
      {12, 20, Colours::Normal, "2) Enter own field names"},
      {13, 20, Colours::Normal, kRule40},
      {11, 20, Colours::Highlight, "1"},
      {12, 20, Colours::Highlight, "2"},
  };
  draw_texts(ui, texts);
}

// The title, its rule and the six captions, in the colours in force.
void show_subset(App& app) {
  State& s = app.state;
  apply_field_name_preset(s);
  int length = static_cast<int>(s.preset_title.size());
  int column = static_cast<int>(whole_number(40.0 - length / 2.0));
  app.console.write_at(10, column, s.preset_title);
  app.console.write_repeated(11, column, 0xC4, length);
  for (int k = 1; k <= kFieldCount; ++k)
    app.console.write_at(11 + k, 36, s.field_captions[static_cast<std::size_t>(k - 1)]);
}

// Returns Next::stay on Esc, after putting back the sub-set in force before; Next::main_menu
// once a sub-set is selected.
Next subset_viewer(App& app) {
  State& s = app.state;
  double remembered = s.field_name_preset_number;
  app.console.clear_screen();
  app.console.write_at(25, 18, "Press [S] to select or [V] view next sub-set");
  set_highlight_colours(app);
  app.console.write_at(25, 25, "S");
  app.console.write_at(25, 42, "V");
  show_subset(app);
  for (;;) {
    std::string key = upper_case(app.console.wait_key());
    if (key == "S") {
      save_settings(app.data_file, "field names");
      return Next::main_menu;
    }
    if (key == "V") {
      s.field_name_preset_number =
          s.field_name_preset_number < 9 ? s.field_name_preset_number + 1 : 1;
      for (int row = 10; row <= 17; ++row) blank(app, row, 1, 78);
      show_subset(app);
    } else if (key == std::string(1, kEsc)) {
      s.field_name_preset_number = remembered;
      apply_field_name_preset(s);
      return Next::stay;
    } else {
      app.console.error_signal();
    }
  }
}

// Returns what comes next: the main-menu entry (also after Esc, which saves nothing).
Next name_entry(App& app) {
  State& s = app.state;
  Console& con = app.console;
  // In the colours the "SELECT FIELD NAMES" screen left in force.
  con.clear_screen();
  con.write_at(14, 1, "CURRENT FIELDS:");
  con.write_at(15, 1, "---------------");
  // A name longer than a row (only a damaged field-name file holds one) is shown as far as
  // the row goes, so that it cannot run over the screen.
  for (int k = 1; k <= kFieldCount; ++k)
    con.write_at(15 + k, 1,
                 (std::to_string(k) + ") " + s.user_field_names[static_cast<std::size_t>(k - 1)])
                     .substr(0, kScreenColumns - 1));
  for (int k = 1; k <= kFieldCount; ++k) {
    std::string& name = s.user_field_names[static_cast<std::size_t>(k - 1)];
    con.write_at(
        2 * k - 1, 1,
        "ENTER YOUR FIELD NAME #" + std::to_string(k) + " (8 CHARACTERS MAX): " + s.name_box_top);
    std::string remembered = name;
    con.locate(2 * k, 46);
    const std::optional<std::string> typed = line_input(app, kNameInputLimit);
    if (!typed) return Next::main_menu;
    name = typed->empty() ? remembered : *typed;
    // Names are held as 8 characters; a longer one (from a file written elsewhere) is cut.
    name = fit_field(name, 8);
    con.write_repeated(15 + k, 4, ' ', 10);
    con.write_at(15 + k, 4, name);
  }
  s.field_name_preset_number = 6;
  apply_field_name_preset(s);
  save_settings(app.data_file, "field names");
  return Next::main_menu;
}

}  // namespace

Next select_field_names(App& app) {
  for (;;) {
    draw_select_screen(app);
    for (;;) {
      std::string key = app.console.wait_key();
      if (key == std::string(1, kEsc)) {
        // The setup menu is drawn from the normal colours, as when it was first entered.
        set_normal_colours(app);
        return Next::stay;
      }
      if (key == "1") {
        if (subset_viewer(app) != Next::stay) return Next::main_menu;
        break;
      }
      if (key == "2") return name_entry(app);
      app.console.error_signal();
    }
  }
}

}  // namespace recordia
