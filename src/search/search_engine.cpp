// The ways into the search engine.
#include "search/search_engine.h"

#include "core/colours.h"
#include "data/safety_copy.h"
#include "search/scan_cursor.h"
#include "search/scan_loop.h"
#include "search/search_names.h"

namespace recordia {

namespace {

// What a command that rewrites every record is, for the history.
std::string whole_file_label(const State& s) {
  if (s.account_command_flag) return "*ACCOUNT=RN*";
  if (s.rotate_command_flag) return "*ROTATE2-5*";
  if (s.uppercase_command_flag) return "*CONVERT TO UPPERCASE*";
  return "replace " + s.search_part + "~~" + s.replace_part;
}

}  // namespace

Next start_in_string_search(App& app, FoundRecordAction action) {
  if (!read_search_names(app, app.state)) return Next::main_menu;
  show_search_status(app, app.state);
  const bool whole_file = is_whole_file_command(app.state);
  if (whole_file) make_safety_copy(app.data_file);
  open_record_file_for_scan(app.data_file, app.state, ScanKind::InString);
  // A command that rewrites every record without asking is one change of the record file:
  // a kill or a power cut in the middle of it leaves the records as they were before it.
  if (whole_file) {
    app.data_file.records.begin_batch(true, whole_file_label(app.state), kStepMadeSafetyCopy);
  }
  return run_scan(app, ScanKind::InString, action);
}

Next start_left_string_search(App& app, FoundRecordAction action) {
  open_record_file_for_scan(app.data_file, app.state, ScanKind::LeftString);
  return run_scan(app, ScanKind::LeftString, action);
}

Next open_at_exact_record(App& app) {
  open_record_file_for_scan(app.data_file, app.state, ScanKind::InString);
  return run_scan(app, ScanKind::InString, FoundRecordAction::scan_edit);
}

Next run_date_flag_search(App& app) {
  State& s = app.state;
  app.console.set_colour(blinking(s.normal_colours.foreground), s.normal_colours.background);
  app.console.write_at(19, 35, "Searching ...");
  set_normal_colours(app);
  open_record_file_for_scan(app.data_file, app.state, ScanKind::DateFlag);
  return run_scan(app, ScanKind::DateFlag, FoundRecordAction::scan_edit);
}

}  // namespace recordia
