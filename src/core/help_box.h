// The help box that F1 opens over rows 17 to 25 of the screen it explains: a single-line frame
// titled " HELP ", seven lines of text and their key words in the highlight colours.
#pragma once

#include <span>
#include <string>

#include "core/app.h"
#include "core/colours.h"

namespace recordia {

// The seven text lines of one help box, written from column 3 of rows 18 to 24.
using HelpLines = const char* const[7];

// Blanks rows 17 to 25 in the normal colours.
void blank_help_area(Ui ui);

// Draws the box with its lines and key words over rows 17 to 25, leaves the normal colours
// set and waits for one key, which it returns. The caller blanks the area or redraws.
std::string show_help_box(Ui ui, const HelpLines& lines, std::span<const ScreenText> key_words);

}  // namespace recordia
