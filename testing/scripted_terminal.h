// The scripted terminal of tests and benchmarks: keys come from a script, time is a virtual
// clock that only the script and the program's delays advance, and the screen model and the
// sounds stay open for inspection.
//
// A scripted key is delivered to the program's next blocking key read. A key marked
// type-ahead is also seen by a poll (the stop test of a running scan or print run). A pause
// advances the virtual clock while the program waits, so time-outs of two-key commands can be
// tested. When the script is used up and the program waits without a time limit, ScriptEnded
// is raised to end the run. Raw terminal bytes can be scripted too: they go through the key
// decoder, and under a TERM of screen or tmux a byte that can only be an 8-bit Alt key shows
// the meta key notice as the curses terminal does.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/meta_key_notice.h"
#include "platform/terminal.h"

namespace recordia {

class ScriptedTerminal : public Terminal {
 public:
  // Adds keys: every byte one key, except that NUL takes the next byte as a scan code.
  void type(std::string_view keys);
  void key(std::string key_text, bool type_ahead = false);
  // A key that a poll also sees.
  void type_ahead(std::string key_text) { key(std::move(key_text), true); }
  // The user waits ms milliseconds before the next scripted key.
  void pause(int ms);
  // Adds the keys the key decoder (UTF-8) makes of the bytes a terminal sends, and, where it
  // drops a byte that can only be an 8-bit Alt key, that event.
  void type_bytes(std::string_view bytes);
  // The terminal type the program runs under (default: none, as outside a multiplexer).
  void set_term(std::string_view term) { meta_notice_ = MetaKeyNotice(term_is_multiplexer(term)); }
  bool script_done() const { return script_.empty(); }

  // The virtual clock: the date (MM-DD-YYYY) and the seconds since midnight it starts at.
  void set_date(std::string mm_dd_yyyy) { date_ = std::move(mm_dd_yyyy); }
  void set_seconds_since_midnight(double seconds) { start_seconds_ = seconds; }

  const Screen& shown() const { return shown_; }
  int presents() const { return presents_; }
  int beeps() const { return beeps_; }
  // Every tone as {frequency in Hz, duration in clock ticks}, in order.
  struct Tone {
    double hertz;
    double ticks;
    bool operator==(const Tone&) const = default;
  };
  const std::vector<Tone>& tones() const { return tones_; }
  // The command shells the program asked for.
  int suspends() const { return suspends_; }

  void present(const Screen& screen) override;
  std::optional<std::string> read_key(int timeout_ms) override;
  void beep() override { ++beeps_; }
  void tone(double hertz, double ticks) override;
  void sleep_ms(int ms) override { now_ms_ += ms; }
  std::int64_t monotonic_ms() override { return now_ms_; }
  std::string today() override { return date_; }
  double seconds_since_midnight() override;
  void suspend() override {}
  void resume() override {}
  // Counts the shells the program asked for; none is started.
  void run_command_shell() override { ++suspends_; }

 private:
  struct Item {
    std::string key;  // empty: a pause, or a dropped 8-bit Alt key
    int pause_ms = 0;
    bool type_ahead = false;
    bool meta_byte = false;
  };
  std::deque<Item> script_;
  Screen model_;  // the screen as the program last presented it
  Screen shown_;  // that, with the meta key notice over it while it shows
  MetaKeyNotice meta_notice_{false};
  std::int64_t now_ms_ = 0;
  std::string date_ = "03-05-1993";
  double start_seconds_ = 36000;
  int presents_ = 0;
  int beeps_ = 0;
  int suspends_ = 0;
  std::vector<Tone> tones_;
};

}  // namespace recordia
