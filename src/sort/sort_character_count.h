// "Character # for Sort": the sort character count and the sort arrays it sizes.
#pragma once

#include "shell/core/app.h"

namespace recordia {

// "Character # for Sort" (main menu keys 6, C). Ends at the main-menu entry.
[[noreturn]] void set_sort_character_count(App& app);

}  // namespace recordia
