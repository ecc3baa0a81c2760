// Total Numbers: the sum of the numbers typed into the last 8 characters of field 1 of the
// records an in-string search finds. The total is single precision, and so is every sum.
#pragma once

#include <string_view>

namespace recordia {

// The number that field 1 carries for totals: the numeric value of its characters 43 to 50.
double field_1_number(std::string_view field_1);

// The total after adding the number of one more field 1, rounded to single precision.
float add_to_field_1_total(float total, std::string_view field_1);

}  // namespace recordia
