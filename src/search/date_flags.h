// Date flags: a field that begins with "*" followed by YYMMDD marks its record for that day.
// A flag is due when its date is today or earlier, compared as numbers.
#pragma once

#include <string_view>

#include "search/matching.h"

namespace recordia {

// True when the field begins with "*" and the numeric value of its characters 2 to 7 is at
// most the numeric value of the today code (YYMMDD). Characters after the seventh are not read.
bool is_due_date_flag(std::string_view field, std::string_view today_code);

// True when some field of the record is a due date flag.
bool has_due_date_flag(const RecordFields& fields, std::string_view today_code);

}  // namespace recordia
