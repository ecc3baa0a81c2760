#include "record/save_record.h"

#include "data/data_file.h"

namespace recordia {

namespace {

// What a save of record n is, for the history: a record saved with every field empty is a
// delete.
std::string save_label(const State& s, long n) {
  bool empty = true;
  for (const std::string& field : s.working_fields)
    empty = empty && field.find_first_not_of(' ') == std::string::npos;
  return (empty ? "delete record " : "save record ") + std::to_string(n);
}

}  // namespace

void save_record(App& app) {
  State& s = app.state;
  if (!s.add_mode_flag) {
    app.data_file.records.open(s.current_file_name);
    app.data_file.records.label_next_write(save_label(s, s.displayed_record_number));
    app.data_file.records.write(s.displayed_record_number, s.working_fields);
    return;
  }
  if (s.record_added_flag) {
    app.data_file.records.open(s.current_file_name);
    app.data_file.records.label_next_write(save_label(s, s.next_record_number - 1));
    app.data_file.records.write(s.next_record_number - 1, s.working_fields);
    app.data_file.records.close();
    return;
  }
  app.data_file.append_record(app.state.working_fields);
  s.record_added_flag = true;
}

}  // namespace recordia
