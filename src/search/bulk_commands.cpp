#include "search/bulk_commands.h"

#include "platform/conversions.h"

namespace recordia {

std::string account_field_1(long record_number, std::string_view field_1) {
  return std::to_string(record_number) + std::string(8, ' ') + trim_blanks(field_1);
}

RecordFields rotate_attn_line(const RecordFields& fields) {
  if (fields[4].find("ATTN:") == std::string::npos) return fields;
  RecordFields rotated = fields;
  rotated[1] = fields[4];
  rotated[2] = fields[1];
  rotated[3] = fields[2];
  rotated[4] = fields[3];
  return rotated;
}

void apply_account_step(DataFile& data_file, State& state) {
  State& s = state;
  s.working_field(1) = account_field_1(s.found_record_number, s.working_field(1));
  data_file.records.write(s.found_record_number, s.working_fields);
}

void apply_rotate_step(DataFile& data_file, State& state) {
  State& s = state;
  s.working_fields = rotate_attn_line(s.working_fields);
  data_file.records.write(s.found_record_number, s.working_fields);
}

void apply_uppercase_step(DataFile& data_file, State& state) {
  State& s = state;
  data_file.records.write(s.found_record_number, upper_case_fields(s.working_fields));
}

}  // namespace recordia
