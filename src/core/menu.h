// A menu as data: one row per item with where it is drawn, the keys that choose it and the
// command it runs. Each menu draws its own table in its own layout and dispatches through it,
// so a command is added to a menu in one place.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/app.h"
#include "core/next.h"

namespace recordia {

struct MenuItem {
  int row;                // the screen row the item is drawn on
  char digit;             // the digit (or letter) key shown before the text; '\0' for none
  char letter;            // a second key that chooses the item; '\0' for none
  std::string_view text;  // the text drawn for the item
  Next (*command)(App&);  // runs the item; Next::stay: the menu goes on, else what comes next
  bool needs_data_file = false;  // refused with error 64 while no data file is loaded
};

// The item that the key chooses: one character that, upper-cased, is the item's digit or its
// letter. Returns nullptr for any other key.
const MenuItem* find_menu_item(std::span<const MenuItem> items, const std::string& key);

}  // namespace recordia
