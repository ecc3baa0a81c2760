// An item of the two menus that choose the found-record action (the all-fields menu and the
// left-to-right menu): its key, its row, its text, its status line and the action it chooses.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/app.h"
#include "core/found_record_action.h"

namespace recordia {

struct ActionChoice {
  char key;
  int row;
  std::string_view item;    // written at column 18; empty: a second key of another item's row
  std::string_view status;  // written over the item in reverse colours; empty: none
  FoundRecordAction action;
};

// Writes the items at column 18 in the normal colours, then their key characters again in the
// highlight colours; leaves the highlight colours set.
void draw_action_items(Ui ui, std::span<const ActionChoice> choices);

// The choice whose key is the key text, upper-cased; nullptr for any other key.
const ActionChoice* find_action_choice(std::span<const ActionChoice> choices,
                                       const std::string& key);

// Waits for a key of an action menu and returns its choice; nullptr for Esc (the search ends
// at the main-menu entry). F1 shows the search action help, then the search frame and
// redraw(); any other key that is no choice sounds refuse() and the wait goes on.
const ActionChoice* wait_for_action_choice(Ui ui, std::span<const ActionChoice> choices,
                                           void (*redraw)(Ui), void (*refuse)(Ui));

// Shows the choice taken: writes its status line in reverse colours over its item; leaves the
// normal colours set.
void take_action_choice(Ui ui, const ActionChoice& choice);

}  // namespace recordia
