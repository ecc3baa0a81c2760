// Rows of comma-separated values as spreadsheets and address books write them: RFC 4180
// (fields separated by commas, quoted fields that may hold the separator, doubled quotes and
// line breaks, rows ended by 13 10), also with rows ended by 10 alone (or 13 alone), a UTF-8
// byte order mark at the start, or a semicolon as the separator.
//
// Lenient where nothing is lost: a quote inside an unquoted field is kept as it stands, and
// text between a closing quote and the next separator is added to the field. A line with
// no characters at all is no row. Only a quoted field that is never closed is an error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace recordia {

// The separator of a text: a semicolon when every row holds a semicolon and none a comma
// (outside quoted fields), else a comma.
char detect_csv_separator(std::string_view text);

class CsvReader {
 public:
  // Reads the text (without its byte order mark) with the separator given.
  CsvReader(std::string_view text, char separator) : text_(text), separator_(separator) {}

  enum class Next {
    row,         // a row was read
    end,         // no rows are left
    open_quote,  // a quoted field runs to the end of the text; line() is where its row starts
  };

  // Reads the next row into cells[0] to cells[count - 1] (UTF-8, quotes undone). The cells
  // stay valid until the next call; cells only grows.
  Next next_row(std::vector<std::string_view>& cells, std::size_t& count);

  // The line (from 1) on which the row read last begins.
  long line() const { return row_line_; }

 private:
  // Takes the line end (13 10, 10 or 13) at pos_ and counts it.
  void take_line_end();
  // Where a cell of the row being read lies: in the text, or in unescaped_[storage] when its
  // quotes had to be undone.
  struct Span {
    std::size_t begin = 0, end = 0;
    int storage = -1;
  };
  // Reads one cell at pos_ into span; false when its quoted part runs to the end of the text.
  bool read_cell(Span& span, std::size_t& stored);

  std::string_view text_;
  char separator_;
  std::vector<Span> spans_;
  std::vector<std::string> unescaped_;
  std::size_t pos_ = 0;
  long line_ = 1;
  long row_line_ = 0;
};

}  // namespace recordia
