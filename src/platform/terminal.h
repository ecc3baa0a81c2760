// The terminal a console runs on: shows the screen model, delivers key texts, sounds, and
// knows the time. Two backends: curses for people, scripted for tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/screen.h"

namespace recordia {

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Shows the screen model (cells, cursor position, visibility and shape).
  virtual void present(const Screen& screen) = 0;

  // Waits up to timeout_ms for a key (0: do not wait; negative: wait without limit) and
  // returns its key text, or nothing when none came.
  virtual std::optional<std::string> read_key(int timeout_ms) = 0;

  // A short beep; a tone of a frequency in Hz for a duration in clock ticks of 1/18.2 s.
  virtual void beep() = 0;
  virtual void tone(double hertz, double ticks) = 0;

  // Sleeps without using the processor.
  virtual void sleep_ms(int ms) = 0;

  // Milliseconds on a clock that never goes back.
  virtual std::int64_t monotonic_ms() = 0;

  // Today's date as MM-DD-YYYY and the seconds since midnight, from the system clock.
  virtual std::string today() = 0;
  virtual double seconds_since_midnight() = 0;

  // Hands the terminal to a child program (the command shell) and takes it back.
  virtual void suspend() = 0;
  virtual void resume() = 0;

  // Runs the interactive command shell (the user's $SHELL, or /bin/sh) in the current
  // directory with the terminal handed over, and returns when the user leaves it.
  virtual void run_command_shell();
};

}  // namespace recordia
