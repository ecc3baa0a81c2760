// "Character # for Sort": the screen that sets the sort character count and, from it, the
// capacity of the sort arrays (50000 key characters in all).
#include "sort/sort_character_count.h"

#include <string>

#include "core/colours.h"
#include "core/line_input.h"
#include "platform/conversions.h"

namespace recordia {

namespace {

constexpr double kMinimumCount = 5;
constexpr double kMaximumCount = 50;
// The budget all keys share: 5 characters a key leave 10000 entries, 50 leave 1000.
constexpr double kKeyCharacters = 50000;

// The limits, the formula and the default are written out in this text, so a change to the
// constants above has to be made here and in the prompt too.
constexpr const char* kExplanation[] = {
    "This routine allows you to select the number of characters to sort by (5-50).",
    "Once selected, the sort arrays will be re-dimensioned according to the formula",
    "DIM=50000/#CHARACTERS.  The default is 5 characters when the program is first",
    "run.  This default of 5 characters dimensions the sort arrays to 10,000, which",
    "means that no more than 10,000 records can be sorted.  An example of why and",
    "when you would want to change the number of sort characters, might be to sort",
    "a ZIP+4 (10 characters) instead of a 5 character ZIP.  If you are using the",
    "program for keeping inventories or similar records you may want to sort by",
    "more characters.  Please keep in mind that the more characters you use for a",
    "sort, the smaller the quantity of records that can be sorted.",
    "THIS SETTING IS NOT SAVED TO DISK.  YOU MUST SET THIS CHARACTER NUMBER JUST",
    "BEFORE SORTING OR THE DEFAULT OF 5 CHARACTERS WILL BE USED.",
};

// Ends with the prompt and no new line, so the cursor stands right behind it for the input that
// follows.
void draw_sort_count_screen(App& app) {
  Console& con = app.console;
  const State& s = app.state;
  con.clear_screen();
  set_highlight_colours(app);
  con.write("CURRENT SORT #=");
  con.write_number(s.sort_character_count);
  con.write(" CHARACTERS.   CURRENT SORT ARRAY=");
  con.write_number(static_cast<double>(s.sort_array_size));
  con.new_line();
  con.new_line();
  con.write("================== SELECT NUMBER OF CHARACTERS TO SORT BY ===================");
  con.new_line();
  set_normal_colours(app);
  con.new_line();
  for (const char* line : kExplanation) {
    con.write(line);
    con.new_line();
  }
  con.new_line();
  set_highlight_colours(app);
  con.write(std::string(77, '='));
  con.new_line();
  con.write("Please enter your new character sort number (5-50): ");
  set_normal_colours(app);
}

}  // namespace

// Repeats screen and input until a number in range or Esc ends it; the state is written only once
// a number has passed.
Next set_sort_character_count(App& app) {
  State& s = app.state;
  for (;;) {
    draw_sort_count_screen(app);
    const std::optional<std::string> text = line_input(app);
    if (!text) return Next::main_menu;
    const double value = numeric_value(*text);
    // Both limits are accepted, and the lower one also keeps the divisor below away from 0.
    if (value >= kMinimumCount && value <= kMaximumCount) {
      s.sort_character_count = value;
      // The cast drops the fraction: 7 characters give 7142.86, so 7142 entries. The count itself
      // may keep a fraction, and 5.5 gives 9090.
      s.sort_array_size = static_cast<long>(kKeyCharacters / value);
      // Has to follow the new size, which the call takes from the state, not from an argument.
      s.create_sort_arrays();
      return Next::main_menu;
    }
    // The count in force stays; a short tone and the screen again.
    app.console.tone(1000, 0.5);
  }
}

}  // namespace recordia
