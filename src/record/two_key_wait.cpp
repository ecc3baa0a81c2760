#include "record/two_key_wait.h"

namespace recordia {

std::optional<std::string> wait_second_key(Ui ui, int whole_seconds) {
  Terminal& terminal = ui.console.terminal();
  // A monotonic clock never jumps back at midnight, so a command started just before
  // midnight still times out.
  const std::int64_t first_second = terminal.monotonic_ms() / 1000;
  const std::int64_t deadline_ms = (first_second + whole_seconds) * 1000;
  for (;;) {
    const std::int64_t left = deadline_ms - terminal.monotonic_ms();
    if (left <= 0) return std::nullopt;
    std::optional<std::string> key = ui.console.wait_key_for(static_cast<int>(left));
    if (key && !key->empty()) return key;
  }
}

}  // namespace recordia
