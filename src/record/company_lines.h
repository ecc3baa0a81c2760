// The two company-line screens (company name; address lines), edited in place with the line
// editor and saved with save settings. End at the main-menu entry.
#pragma once

#include "shell/core/app.h"

namespace recordia {

void company_line_screens(App& app);

}  // namespace recordia
