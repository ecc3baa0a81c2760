/*
 * Adds up numbers taken from the end of field 1.
 */
#include "search/totals.h"

#include "platform/conversions.h"

namespace recordia {

namespace {
constexpr std::size_t kNumberStart = 42;  // characters 43 to 50
constexpr std::size_t kNumberLength = 8;
}  // namespace

double field_1_number(std::string_view field_1) {
  // A field of 42 characters or fewer has no number part and counts as 0; substr would throw for a
  // start beyond the end.
  if (field_1.size() <= kNumberStart) return 0;
  return numeric_value(field_1.substr(kNumberStart, kNumberLength));
}

float add_to_field_1_total(float total, std::string_view field_1) {
  return static_cast<float>(static_cast<double>(total) + field_1_number(field_1));
}

}  // namespace recordia
