// The exact-record prompt: a record number typed, that record shown.
#include "search/exact_record.h"

#include "core/colours.h"
#include "core/line_input.h"
#include "platform/conversions.h"
#include "search/search_engine.h"

namespace recordia {

Next exact_record_prompt(App& app) {
  State& s = app.state;
  set_reverse_colours(app);
  app.console.write_at(13, 18, "   Search For Known Record Number            ");
  set_normal_colours(app);
  app.console.write_at(17, 16, "Enter record number to search for:");
  draw_repeated(app, 19, 16, Colours::Highlight, 16, 1);
  set_normal_colours(app);
  app.console.locate(19, 17);
  const std::optional<std::string> number = line_input(app);
  if (!number) return Next::main_menu;
  const double typed = numeric_value(*number);
  if (typed < 1 || typed > static_cast<double>(s.record_count())) {
    app.console.beep();
    s.requested_record_number = 0;
    return Next::main_menu;
  }
  s.requested_record_number = whole_number(typed);
  return open_at_exact_record(app);
}

}  // namespace recordia
