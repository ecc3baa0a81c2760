#include "record/save_record.h"

#include "data/data_file.h"
#include "platform/conversions.h"
#include "platform/jumps.h"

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

void save_record(DataFile& data_file, State& state) {
  State& s = state;
  if (!s.add_mode_flag) {
    data_file.records.open(s.current_file_name);
    data_file.records.label_next_write(save_label(s, s.displayed_record_number));
    data_file.records.write(s.displayed_record_number, s.working_fields);
    return;
  }
  if (s.record_added_flag) {
    data_file.records.open(s.current_file_name);
    data_file.records.label_next_write(save_label(s, s.next_record_number - 1));
    data_file.records.write(s.next_record_number - 1, s.working_fields);
    data_file.records.close();
    return;
  }
  data_file.append_record(state.working_fields);
  s.record_added_flag = true;
}

bool save_record_or_report(Ui ui, DataFile& data_file, State& state) {
  const long next_before = state.next_record_number;
  int error_number = 0;
  try {
    save_record(data_file, state);
    return true;
  } catch (const CountNotWritten&) {
    throw;
  } catch (const BasicError& error) {
    // A record number handed out means the record went in: that is the main error handler's.
    if (state.next_record_number != next_before) throw;
    error_number = error.number;
  }
  Console& con = ui.console;
  con.error_signal();
  con.write_repeated(25, 1, 0xDB, 79);
  con.delay(0.2);
  con.write_repeated(25, 1, ' ', 79);
  const std::string message =
      "Error " + number_form(error_number) + ". Not saved: press any key, then S to save again";
  con.write_at(25, 10, message);
  con.wait_key();
  con.write_repeated(25, 1, ' ', 79);
  return false;
}

}  // namespace recordia
