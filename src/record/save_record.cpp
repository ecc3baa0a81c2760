#include "record/save_record.h"

#include "data/data_file.h"

namespace recordia {

void save_record(App& app) {
  State& s = app.state;
  if (s.add_mode_flag == 0) {
    app.record_file.open(s.current_file_name);
    app.record_file.write(s.displayed_record_number, s.working_fields);
    return;
  }
  if (s.record_added_flag == 1) {
    app.record_file.open(s.current_file_name);
    app.record_file.write(s.next_record_number - 1, s.working_fields);
    app.record_file.close();
    return;
  }
  append_record(app);
  s.record_added_flag = 1;
}

}  // namespace recordia
