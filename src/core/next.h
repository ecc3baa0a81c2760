// What comes next once a screen or a command is done: the small value that a command returns
// and that the main-menu loop and the record-screen loop act on. A screen says what should
// follow it; it never names, or jumps to, a screen above it.
#pragma once

namespace recordia {

enum class Next {
  stay,                    // the screen that ran the command goes on: a menu waits for its next key
  main_menu,               // the command is over: the main-menu entry, the screen cleared first
  main_menu_second_entry,  // the main-menu entry without clearing (a help blanked its own area)
  search_menu,             // that entry, then the search pop-up opens again (after its help)
  continue_search,         // the scan goes on to the next record it finds
  replace_then_continue,   // the replace step on the shown record, then the scan goes on
  page_to_record,          // the record screen shows state.requested_record_number next
};

}  // namespace recordia
