// The second key of the two-key commands (P and a print key, D and D, Alt-C and Alt-O).
#pragma once

#include <optional>
#include <string>

#include "core/app.h"

namespace recordia {

// Waits for the second key of a two-key command, blocking. The time limit counts whole
// seconds: the whole-second count of the monotonic clock is noted at the call, and the wait
// gives up once that count has advanced by whole_seconds (so the real limit lies between
// whole_seconds - 1 and whole_seconds). Returns the key text as read, or nothing on time-out.
std::optional<std::string> wait_second_key(Ui ui, int whole_seconds);

}  // namespace recordia
