/*
 * Fills the screen model with blank cells, foreground 7 on 0.
 */
#include "platform/screen.h"

namespace recordia {

Screen::Screen() { cells_.fill(Cell{}); }

}  // namespace recordia
