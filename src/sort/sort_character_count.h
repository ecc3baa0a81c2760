// "Character # for Sort": the sort character count and the sort arrays it sizes.
#pragma once

#include "core/app.h"
#include "core/next.h"

namespace recordia {

// "Character # for Sort" (main menu keys 6, C). Returns what comes next: the main-menu entry
// (also after Esc, which keeps the count in force).
//
// CHANGES: state.sort_character_count; state.sort_array_size and the sort arrays (made again
// at the new size).
Next set_sort_character_count(App& app);

}  // namespace recordia
