// Rows of comma-separated values as spreadsheets and address books write them: RFC 4180
// (fields separated by commas, quoted fields that may hold the separator, doubled quotes and
// line breaks, rows ended by 13 10), also with rows ended by 10 alone (or 13 alone), a UTF-8
// byte order mark at the start, or a semicolon as the separator.
//
// Lenient where nothing is lost: a quote inside an unquoted field is kept as it stands, and
// text between a closing quote and the next separator is added to the field. A line with
// no characters at all is no row. Only a quoted field that is never closed is an error.
//
// The reader streams: it holds the first kKeptCells cells of a row and the first kKeptBytes
// bytes of each, so its memory is bounded whatever the input. Of the rest of a cell it
// counts the characters (UTF-8) and notes whether any is not a blank; of the cells past the
// kept ones it notes the first that holds anything but blanks. All counts are 64-bit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/byte_input.h"

namespace recordia {

// The separator of a text: a semicolon when every row holds a semicolon and none a comma
// (outside quoted fields), else a comma. The input form reads the input to its end.
char detect_csv_separator(std::string_view text);
char detect_csv_separator(ByteInput& input);

class CsvReader {
 public:
  // Cells of a row kept, and bytes of a cell kept: a cell of more kept bytes than 4 x 50
  // holds more than 50 characters, so one cut at kKeptBytes is too long for a field.
  static constexpr std::size_t kKeptCells = 1024;
  static constexpr std::size_t kKeptBytes = 256;

  // Reads the text (without its byte order mark) with the separator given.
  CsvReader(std::string_view text, char separator);
  // Reads an input (past its byte order mark) with the separator given; the input must
  // outlive the reader.
  CsvReader(ByteInput& input, char separator) : input_(input), separator_(separator) {}

  enum class Next {
    row,         // a row was read
    end,         // no rows are left
    open_quote,  // a quoted field runs to the end of the text; line() is where its row starts
    not_utf8,    // with check_utf8(): the bytes read so far are not UTF-8
  };

  // Makes the reader check, as it reads the cells, that the input is UTF-8 throughout (the
  // bytes of every cell, and no character cut by a quote, separator or line end): once a
  // byte is not, next_row() gives Next::not_utf8 from then on. Call it before the first row.
  void check_utf8() { check_utf8_ = true; }

  // Reads the next row into cells[0] to cells[count - 1] (UTF-8, quotes undone; at most
  // kKeptCells cells and kKeptBytes bytes of each). The cells stay valid until the next
  // call; cells only grows.
  Next next_row(std::vector<std::string_view>& cells, std::size_t& count);

  // Of cell k (below count) of the row read last: whether bytes past the kept ones hold
  // anything but blanks, and then the cell's characters up to its last one not a blank.
  bool cell_cut(std::size_t k) const { return cells_[k].cut; }
  // Whether cell k (below count) of the row read last began with a quote.
  bool cell_quoted(std::size_t k) const { return cells_[k].quoted; }
  std::uint64_t cell_characters(std::size_t k) const;
  // Of those, the characters past the kept bytes (0 unless the cell is cut).
  std::uint64_t cell_characters_past_kept(std::size_t k) const {
    return cells_[k].cut ? cells_[k].past_characters : 0;
  }
  // The column (from 1) of the first cell past the kept ones that holds anything but
  // blanks, or 0.
  std::uint64_t filled_column_past_kept() const { return filled_past_kept_; }

  // The line (from 1) on which the row read last begins.
  long line() const { return row_line_; }

 private:
  // One cell being read: its first bytes, and what is known of the rest.
  struct Cell {
    std::string text;
    bool cut = false;                   // a byte past text is not a blank
    bool quoted = false;                // the cell began with a quote
    std::uint64_t past_characters = 0;  // characters past text, up to the last not a blank
    std::uint64_t past_all = 0;         // characters past text
    void clear() {
      text.clear();
      cut = false;
      quoted = false;
      past_characters = past_all = 0;
    }
    // Adds the next bytes of the cell: kept while they fit, else counted.
    void add(std::string_view bytes);
    // Counts bytes past the kept ones.
    void add_past(std::string_view bytes);
  };
  // Takes the line end (13 10, 10 or 13) at the input and counts it.
  void take_line_end();
  // With check_utf8(): follows the bytes of a cell through the UTF-8 rules.
  void check_bytes(std::string_view bytes);
  // With check_utf8(): a character may not be cut where a cell's bytes stop (at a quote,
  // separator, line end or the end of the input).
  void check_boundary() {
    if (utf8_left_ != 0) not_utf8_ = true;
  }
  // Reads one cell into cell; false when its quoted part runs to the end of the input.
  bool read_cell(Cell& cell);

  std::unique_ptr<ByteInput> own_input_;  // the input of a text in memory
  ByteInput& input_;
  char separator_;
  std::vector<Cell> cells_;
  Cell extra_;  // a cell past the kept ones
  std::uint64_t filled_past_kept_ = 0;
  long line_ = 1;
  long row_line_ = 0;
  bool check_utf8_ = false;
  bool not_utf8_ = false;
  // Of the UTF-8 character being read: its bytes still to come, and the range of the next.
  unsigned utf8_left_ = 0;
  unsigned char utf8_low_ = 0x80, utf8_high_ = 0xBF;
};

}  // namespace recordia
