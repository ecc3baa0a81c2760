// Rows of comma-separated values as RFC 4180 writes them: fields separated by commas, a
// field quoted when it holds a comma, a double quote or a line break, a double quote inside
// a quoted field doubled, every row ended by 13 10.
#pragma once

#include <string>
#include <string_view>

namespace recordia {

// Appends one field (UTF-8), quoted when it needs to be, without a separator.
void append_csv_field(std::string& out, std::string_view text);

// Appends the separator between two fields of a row.
inline void append_csv_separator(std::string& out) { out += ','; }

// Ends the row with 13 10.
inline void end_csv_row(std::string& out) { out += "\r\n"; }

}  // namespace recordia
