// The terminal of the command-line modes (export, import): nothing is shown and there is no
// keyboard. The modes run the data-file operations of the program, which may write to the
// screen model (the counting message); none of them waits for a key.
#pragma once

#include "platform/terminal.h"

namespace recordia {

class HeadlessTerminal : public Terminal {
 public:
  void present(const Screen&) override {}
  // No key ever comes. A wait without a time limit would never end, so it ends the program
  // instead (QuitProgram); a wait with a limit returns nothing at once.
  std::optional<std::string> read_key(int timeout_ms) override;
  void beep() override {}
  void tone(double, double) override {}
  void sleep_ms(int) override {}
  std::int64_t monotonic_ms() override;
  std::string today() override;
  double seconds_since_midnight() override;
  void suspend() override {}
  void resume() override {}
  void run_command_shell() override {}
};

}  // namespace recordia
