/*
 * Writes the working fields to the record file, letting two flags choose between the displayed
 * record, a new record and the one added before.
 */
#include "record/save_record.h"

#include "data/data_file.h"

namespace recordia {

void save_record(App& app) {
  State& s = app.state;
  if (!s.add_mode_flag) {
    app.data_file.records.open(s.current_file_name);
    app.data_file.records.write(s.displayed_record_number, s.working_fields);
    return;
  }
  if (s.record_added_flag) {
    app.data_file.records.open(s.current_file_name);
    app.data_file.records.write(s.next_record_number - 1, s.working_fields);
    app.data_file.records.close();
    return;
  }
  app.data_file.append_record(app.state.working_fields);
  // Set only once append_record has returned, so after a failed append the next save appends
  // again.
  s.record_added_flag = true;
}

}  // namespace recordia
