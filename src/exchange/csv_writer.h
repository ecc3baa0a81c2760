// Rows of comma-separated values as RFC 4180 writes them: fields separated by commas, a
// field quoted when it holds a comma, a double quote or a line break, a double quote inside
// a quoted field doubled, every row ended by 13 10.
//
// A field that a spreadsheet would run as a formula (one that begins with "=", "+", "-" or
// "@", after any apostrophes) is written quoted with an apostrophe in front, which a
// spreadsheet reads as "this cell is text". The reading side takes that apostrophe off a
// quoted cell again (without_formula_mark), so what was exported comes back as it was.
#pragma once

#include <string>
#include <string_view>

namespace recordia {

// True when a spreadsheet would take the text as a formula: its first character after any
// apostrophes is "=", "+", "-" or "@".
bool reads_as_formula(std::string_view text);

// Appends one field (UTF-8), quoted when it needs to be and marked as text when it reads as
// a formula, without a separator.
void append_csv_field(std::string& out, std::string_view text);

// The text of a cell read back (its quotes undone): a quoted cell that is an apostrophe and a
// text that reads as a formula is that text; any other cell is itself.
std::string_view without_formula_mark(std::string_view cell, bool quoted);

// Appends the separator between two fields of a row.
inline void append_csv_separator(std::string& out) { out += ','; }

// Ends the row with 13 10.
inline void end_csv_row(std::string& out) { out += "\r\n"; }

}  // namespace recordia
