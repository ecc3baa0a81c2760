// Test data from the source tree and records made from a first field, for tests that set up a
// data file in memory.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace recordia::testing {

// The bytes of a file of the source tree's data folder (RCPR.DAT, DEMO, ...).
inline std::string source_file(const std::string& name) {
  std::ifstream in(std::string(RECORDIA_SOURCE_DATA_DIR) + "/" + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A 300-byte record whose first field is first and whose other bytes are blanks.
inline std::string record(const std::string& first) {
  std::string r = first;
  r.resize(300, ' ');
  return r;
}

}  // namespace recordia::testing
