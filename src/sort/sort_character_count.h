// "Character # for Sort": the sort character count and the sort arrays it sizes.
#pragma once

#include "core/app.h"

namespace recordia {

// "Character # for Sort" (main menu keys 6, C). Ends at the main-menu entry.
//
// CHANGES: state.sort_character_count; state.sort_array_size and the sort arrays (made again
// at the new size).
[[noreturn]] void set_sort_character_count(App& app);

}  // namespace recordia
