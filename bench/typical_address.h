// The working record the label benchmarks print: a typical business address.
#pragma once

#include <string>

#include "core/state.h"

namespace recordia {

// Fills the six working fields with a typical address, each field blank-filled to 50.
inline void set_typical_address(State& state) {
  const char* lines[] = {"ACME INDUSTRIAL SUPPLY COMPANY",
                         "ATTN: PURCHASING DEPARTMENT",
                         "1234 WEST INDUSTRIAL PARKWAY",
                         "SUITE 500",
                         "DENVER, CO 80202",
                         "03-05-1993"};
  for (int k = 1; k <= kFieldCount; ++k) {
    std::string field = lines[k - 1];
    field.resize(kFieldWidth, ' ');
    state.working_field(k) = field;
  }
}

}  // namespace recordia
