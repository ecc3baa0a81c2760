#include "exchange/csv_writer.h"

namespace recordia {

bool reads_as_formula(std::string_view text) {
  const std::size_t first = text.find_first_not_of('\'');
  return first != std::string_view::npos &&
         std::string_view("=+-@").find(text[first]) != std::string_view::npos;
}

void append_csv_field(std::string& out, std::string_view text) {
  const bool formula = reads_as_formula(text);
  if (!formula && text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += text;
    return;
  }
  out += '"';
  if (formula) out += '\'';
  for (char ch : text) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
}

std::string_view without_formula_mark(std::string_view cell, bool quoted) {
  if (quoted && cell.size() >= 2 && cell[0] == '\'' && reads_as_formula(cell.substr(1)))
    cell.remove_prefix(1);
  return cell;
}

}  // namespace recordia
