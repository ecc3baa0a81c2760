// A count as the benchmarks' figures name it, its thousands grouped: 10000 as "10,000".
#pragma once

#include <string>

namespace recordia {

inline std::string grouped_count(long count) {
  std::string digits = std::to_string(count < 0 ? -count : count);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return count < 0 ? "-" + digits : digits;
}

}  // namespace recordia
