// The interactive command shell of the main menu's Alt-X.
#pragma once

#include "platform/terminal.h"

namespace recordia {

// Hands the terminal over, runs the user's $SHELL (or /bin/sh) in the current directory, waits
// until the user leaves it, and takes the terminal back.
// The default of Terminal::run_command_shell.
void run_command_shell(Terminal& terminal);

}  // namespace recordia
