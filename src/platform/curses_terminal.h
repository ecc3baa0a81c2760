// The terminal backend for people: ncursesw. Shows the screen model with code page 437 drawn
// through Unicode, 16 colours with blink, decodes keys into key texts, sounds the bell, and
// restores the terminal on every way out (normal end, SIGTERM, SIGHUP, fatal signals).
#pragma once

#include <memory>

#include "platform/terminal.h"

namespace recordia {

class CursesTerminal : public Terminal {
 public:
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void present(const Screen& screen) override;
  std::optional<std::string> read_key(int timeout_ms) override;
  void beep() override;
  void tone(double hertz, double ticks) override;
  void sleep_ms(int ms) override;
  std::int64_t monotonic_ms() override;
  std::string today() override;
  double seconds_since_midnight() override;
  void suspend() override;
  void resume() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace recordia
