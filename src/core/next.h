// What comes next once a screen or a command is done: the small value that a command returns
// and that the main-menu loop and the record-screen loop act on. A screen says what should
// follow it, with its target where it has one (the record to page to); it never names, or
// jumps to, a screen above it.
#pragma once

namespace recordia {

struct Next {
  enum class Kind : unsigned char {
    stay,                    // the screen that ran the command goes on: a menu waits again
    main_menu,               // the command is over: the main-menu entry, the screen cleared
    main_menu_second_entry,  // the main-menu entry without clearing (a help blanked its area)
    search_menu,             // that entry, then the search pop-up opens again (after its help)
    continue_search,         // the scan goes on to the next record it finds
    replace_then_continue,   // the replace step on the shown record, then the scan goes on
    page_to_record,          // the record screen shows the record `record` next
  };

  Kind kind = Kind::stay;
  long record = 0;  // page_to_record: the number of the record to show (from 1)

  static const Next stay;
  static const Next main_menu;
  static const Next main_menu_second_entry;
  static const Next search_menu;
  static const Next continue_search;
  static const Next replace_then_continue;
  // PgUp or PgDn on the record screen: record n next.
  static constexpr Next page_to_record(long n) { return Next{Kind::page_to_record, n}; }

  friend constexpr bool operator==(const Next&, const Next&) = default;
};

inline constexpr Next Next::stay{Next::Kind::stay};
inline constexpr Next Next::main_menu{Next::Kind::main_menu};
inline constexpr Next Next::main_menu_second_entry{Next::Kind::main_menu_second_entry};
inline constexpr Next Next::search_menu{Next::Kind::search_menu};
inline constexpr Next Next::continue_search{Next::Kind::continue_search};
inline constexpr Next Next::replace_then_continue{Next::Kind::replace_then_continue};

}  // namespace recordia
