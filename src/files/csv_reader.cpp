/*
 * Splits CSV text into rows of cells, one row per next_row call, and guesses whether commas or
 * semicolons part them. The reader moves one position forward through the text and counts lines as
 * it goes. Both scans take separators and line ends inside quotes as data.
 */
#include "files/csv_reader.h"

namespace recordia {

std::string_view without_byte_order_mark(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

// A semicolon is chosen only if each row with characters has one and no comma outside quotes; the
// first other row settles on a comma. Rows a;b and 1;2 give a semicolon, a;b and 1,5;2 a comma.
char detect_csv_separator(std::string_view text) {
  bool quoted = false, has_semicolon = false, has_comma = false, empty = true, any_row = false;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    char ch = i < text.size() ? text[i] : '\n';
    if (quoted) {
      if (ch == '"') quoted = false;
      // At the end of the text an open quote no longer hides the line end, so the last row is
      // still judged.
      if (i < text.size()) continue;
    }
    if (ch == '\r' || ch == '\n') {
      if (!empty) {
        if (has_comma || !has_semicolon) return ',';
        any_row = true;
      }
      has_semicolon = has_comma = false;
      empty = true;
      continue;
    }
    empty = false;
    if (ch == '"') quoted = true;
    else if (ch == ',') has_comma = true;
    else if (ch == ';') has_semicolon = true;
  }
  return any_row ? ';' : ',';
}

void CsvReader::take_line_end() {
  if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
  ++pos_;
  ++line_;
}

CsvReader::Next CsvReader::next_row(std::vector<std::string>& cells, std::size_t& count) {
  const std::size_t n = text_.size();
  // Lines with no characters are no rows.
  while (pos_ < n && (text_[pos_] == '\r' || text_[pos_] == '\n')) take_line_end();
  count = 0;
  if (pos_ >= n) return Next::end;
  row_line_ = line_;
  for (;;) {
    // Cells are reused and never removed, so those from count on may hold text of earlier rows.
    if (count == cells.size()) cells.emplace_back();
    std::string& cell = cells[count++];
    cell.clear();
    if (pos_ < n && text_[pos_] == '"') {
      ++pos_;
      for (;;) {
        std::size_t quote = text_.find('"', pos_);
        if (quote == std::string_view::npos) return Next::open_quote;
        std::string_view part = text_.substr(pos_, quote - pos_);
        // Line breaks inside the field still count as lines.
        for (std::size_t k = 0; k < part.size(); ++k)
          if (part[k] == '\n' || (part[k] == '\r' && (k + 1 == part.size() || part[k + 1] != '\n')))
            ++line_;
        cell.append(part);
        pos_ = quote + 1;
        if (pos_ < n && text_[pos_] == '"') {
          cell += '"';
          ++pos_;
          continue;
        }
        break;
      }
    }
    std::size_t start = pos_;
    while (pos_ < n) {
      char ch = text_[pos_];
      if (ch == separator_ || ch == '\r' || ch == '\n') break;
      ++pos_;
    }
    // Text after a closing quote joins the same cell: "ab"c gives abc.
    cell.append(text_.substr(start, pos_ - start));
    if (pos_ < n && text_[pos_] == separator_) {
      // A separator that ends the text still opens one more, empty cell.
      ++pos_;
      continue;
    }
    // The row ends at a line end or at the end of the text.
    if (pos_ < n) take_line_end();
    return Next::row;
  }
}

}  // namespace recordia
