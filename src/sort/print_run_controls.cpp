/*
 * Holds a run until a key says the printer is ready, and polls the keyboard without waiting for
 * the stop test. Esc at the prompt throws, so no code after the wait runs in the caller.
 */
#include "sort/print_run_controls.h"

#include <string>

#include "shell/colours.h"
#include "shell/console/jumps.h"
#include "shell/console/key_text.h"

namespace recordia {

namespace {
constexpr int kBlink = 16;
}  // namespace

void set_blinking_colours(App& app) {
  const ColourPair& normal = app.state.normal_colours;
  app.console.set_colour(normal.foreground + kBlink, normal.background);
}

void wait_for_printer_ready(App& app, std::string_view text) {
  set_blinking_colours(app);
  app.console.write_at(15, 20, text);
  set_normal_colours(app);
  if (app.console.wait_key() == std::string(1, kEsc)) throw ToMainMenu{};
}

bool stop_requested(App& app) { return !app.console.poll_key().empty(); }

}  // namespace recordia
