#include "search/replace.h"

#include "data/history_step.h"
#include "data/record_file.h"

namespace recordia {

std::string replace_in_field(std::string_view field, std::string_view search_part,
                             std::string_view replace_part) {
  // An empty search part would be found at the same position forever, so the loop below would
  // never end.
  if (search_part.empty() || search_part.size() > field.size()) return std::string(field);
  std::string result;
  result.reserve(field.size());
  std::size_t at = 0;
  for (;;) {
    const std::size_t hit = field.find(search_part, at);
    if (hit == std::string_view::npos) break;
    result.append(field.substr(at, hit - at));
    result.append(replace_part);
    // Continues in the original field past the hit, so inserted text is not searched: AA to B
    // turns AAA into BA.
    at = hit + search_part.size();
  }
  result.append(field.substr(at));
  return result;
}

RecordFields replace_in_fields(const RecordFields& fields, std::string_view search_part,
                               std::string_view replace_part) {
  RecordFields result;
  for (std::size_t i = 0; i < fields.size(); ++i)
    result[i] = replace_in_field(fields[i], search_part, replace_part);
  return result;
}

void apply_replace_step(DataFile& data_file, State& state) {
  State& s = state;
  RecordFields replaced = replace_in_fields(s.working_fields, s.search_part, s.replace_part);
  // Changed as stored: a field that differs only past its 50th character is the same record.
  bool changed = false;
  for (std::size_t i = 0; i < replaced.size() && !changed; ++i)
    changed = field_text(replaced[i]) != field_text(s.working_fields[i]);
  s.working_fields = std::move(replaced);
  // Within a command that rewrites every record, the record is part of its one step.
  HistoryStep step(data_file, "replace " + s.search_part + "~" + s.replace_part + " in record " +
                                  std::to_string(s.found_record_number));
  data_file.records.write(s.found_record_number, s.working_fields);
  step.commit();
  if (changed) ++s.records_changed_by_replace;
}

}  // namespace recordia
