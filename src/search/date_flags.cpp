/*
 * Tests fields for a due date; the first due one settles the whole record.
 */
#include "search/date_flags.h"

#include "platform/conversions.h"

namespace recordia {

bool is_due_date_flag(std::string_view field, std::string_view today_code) {
  if (field.empty() || field[0] != '*') return false;
  // The star guarantees that position 1 is valid; *240315 is due against 240316 but not 240314.
  return numeric_value(field.substr(1, 6)) <= numeric_value(today_code);
}

bool has_due_date_flag(const RecordFields& fields, std::string_view today_code) {
  for (const std::string& field : fields)
    if (is_due_date_flag(field, today_code)) return true;
  return false;
}

}  // namespace recordia
