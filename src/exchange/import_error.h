// A fault of a file being imported that stops the import: where it is and what is wrong.
#pragma once

#include <string>

namespace recordia {

struct ImportError {
  long line = 0;
  long column = 0;  // 0 when the fault is the row's (or card's), not one column's
  std::string what;

  // "line 3, column 2: <what>", or "line 3: <what>" without a column.
  std::string message() const {
    std::string out = "line " + std::to_string(line);
    if (column > 0) out += ", column " + std::to_string(column);
    return out + ": " + what;
  }
};

}  // namespace recordia
