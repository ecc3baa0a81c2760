#include "exchange/csv_reader.h"

#include "exchange/byte_scan.h"

namespace recordia {

namespace {

bool is_continuation_byte(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) == 0x80; }

std::uint64_t utf8_characters(std::string_view text) {
  std::uint64_t n = 0;
  for (char ch : text) n += is_continuation_byte(ch) ? 0 : 1;
  return n;
}

// Of the plain run at the start of bytes: where it ends (the first separator or line end),
// and whether a byte of it is above 127.
struct PlainRun {
  std::size_t length = 0;
  bool high = false;
};
inline PlainRun plain_run_of(std::string_view bytes, char separator) {
  const auto sep = static_cast<unsigned char>(separator);
  std::uint64_t high = 0;
  std::size_t i = 0;
  while (i + 8 <= bytes.size()) {
    const std::uint64_t word = byte_scan::load(bytes.data() + i);
    const std::uint64_t stop = byte_scan::byte_mask(word, sep) | byte_scan::byte_mask(word, '\r') |
                               byte_scan::byte_mask(word, '\n');
    if (stop != 0) {
      const unsigned at = byte_scan::first_marked(stop);
      // The bytes before the stop are the low ones of the word.
      if (at > 0) high |= word & (~std::uint64_t{0} >> (64 - 8 * at));
      return {i + at, (high & byte_scan::kHighBits) != 0};
    }
    high |= word;
    i += 8;
  }
  while (i < bytes.size() && bytes[i] != separator && bytes[i] != '\r' && bytes[i] != '\n')
    high |= static_cast<unsigned char>(bytes[i++]);
  return {i, (high & byte_scan::kHighBits) != 0};
}

// Where the plain run at the start of bytes ends: the first separator or line end.
std::size_t plain_run(std::string_view bytes, char separator) {
  return plain_run_of(bytes, separator).length;
}

}  // namespace

char detect_csv_separator(std::string_view text) {
  ByteInput input(text);
  return detect_csv_separator(input);
}

char detect_csv_separator(ByteInput& input) {
  bool quoted = false, has_semicolon = false, has_comma = false, empty = true, any_row = false;
  // Decides a row at its line end: a row with a comma, or without a semicolon, is comma
  // separated.
  auto row_says_comma = [&] {
    if (!empty) {
      if (has_comma || !has_semicolon) return true;
      any_row = true;
    }
    has_semicolon = has_comma = false;
    empty = true;
    return false;
  };
  for (std::string_view w = input.window(); !w.empty(); w = input.window()) {
    for (char ch : w) {
      if (quoted) {
        if (ch == '"') quoted = false;
        continue;
      }
      if (ch == '\r' || ch == '\n') {
        if (row_says_comma()) return ',';
        continue;
      }
      empty = false;
      if (ch == '"')
        quoted = true;
      else if (ch == ',')
        has_comma = true;
      else if (ch == ';')
        has_semicolon = true;
    }
    input.take(w.size());
  }
  if (row_says_comma()) return ',';
  return any_row ? ';' : ',';
}

CsvReader::CsvReader(std::string_view text, char separator)
    : own_input_(std::make_unique<ByteInput>(text)), input_(*own_input_), separator_(separator) {}

std::uint64_t CsvReader::cell_characters(std::size_t k) const {
  const Cell& cell = cells_[k];
  return utf8_characters(cell.text) + cell.past_characters;
}

void CsvReader::Cell::add(std::string_view bytes) {
  const bool nothing_past = past_all == 0 && !cut;
  if (nothing_past && text.size() + bytes.size() <= kKeptBytes) {
    text.append(bytes);
    return;
  }
  if (!nothing_past) return add_past(bytes);
  // The kept part ends at kKeptBytes bytes of the cell, or before the character that a
  // continuation byte there belongs to, so that no character is split. That place is found
  // in the cell's bytes, kept ones included, so it does not depend on how the cell's bytes
  // arrive (in one piece, or in windows of a streamed input).
  const std::size_t had = text.size();
  const auto byte_at = [&](std::size_t i) { return i < had ? text[i] : bytes[i - had]; };
  std::size_t end = kKeptBytes;
  while (end > 0 && is_continuation_byte(byte_at(end))) --end;
  if (end < had) {
    const std::string moved = text.substr(end);
    text.resize(end);
    add_past(moved);
    add_past(bytes);
  } else {
    text.append(bytes.substr(0, end - had));
    add_past(bytes.substr(end - had));
  }
}

void CsvReader::Cell::add_past(std::string_view bytes) {
  for (char ch : bytes) {
    // A continuation byte belongs to the character before it (kept or not), which is then
    // the last one that is not a blank.
    if (!is_continuation_byte(ch)) ++past_all;
    if (ch != ' ') {
      cut = true;
      past_characters = past_all;
    }
  }
}

void CsvReader::take_line_end() {
  if (input_.take_if('\r')) {
    input_.take_if('\n');
  } else {
    input_.take(1);  // the 10 that ends the line
  }
  ++line_;
}

void CsvReader::check_bytes(std::string_view bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    if (utf8_left_ == 0) {
      // Plain ASCII, eight bytes at a time.
      while (i + 8 <= n && (byte_scan::load(bytes.data() + i) & byte_scan::kHighBits) == 0) i += 8;
      while (i < n && b[i] < 0x80) ++i;
      if (i == n) return;
      const unsigned char c = b[i++];
      utf8_low_ = 0x80;
      utf8_high_ = 0xBF;
      if (c >= 0xC2 && c <= 0xDF) {
        utf8_left_ = 1;
      } else if (c >= 0xE0 && c <= 0xEF) {
        utf8_left_ = 2;
        if (c == 0xE0) utf8_low_ = 0xA0;
        if (c == 0xED) utf8_high_ = 0x9F;  // no surrogates
      } else if (c >= 0xF0 && c <= 0xF4) {
        utf8_left_ = 3;
        if (c == 0xF0) utf8_low_ = 0x90;
        if (c == 0xF4) utf8_high_ = 0x8F;
      } else {
        not_utf8_ = true;
        return;
      }
      continue;
    }
    const unsigned char c = b[i++];
    if (c < utf8_low_ || c > utf8_high_) {
      not_utf8_ = true;
      return;
    }
    --utf8_left_;
    utf8_low_ = 0x80;
    utf8_high_ = 0xBF;
  }
}

bool CsvReader::read_cell(Cell& cell) {
  cell.clear();
  if (input_.take_if('"')) {
    cell.quoted = true;
    bool after_cr = false;  // the byte before was a 13 (of a line end 13 10 or 13 alone)
    for (;;) {
      const std::string_view w = input_.window();
      if (w.empty()) {
        if (check_utf8_) check_boundary();
        return false;
      }
      std::size_t quote = w.find('"');
      const std::string_view part = w.substr(0, quote);
      // Line breaks inside the field still count as lines.
      for (char ch : part) {
        if (ch == '\n') {
          if (!after_cr) ++line_;
        } else if (ch == '\r') {
          ++line_;
        }
        after_cr = ch == '\r';
      }
      if (check_utf8_) check_bytes(part);
      cell.add(part);
      if (quote == std::string_view::npos) {
        input_.take(w.size());
        continue;
      }
      if (check_utf8_) check_boundary();
      input_.take(quote + 1);
      after_cr = false;
      // A doubled quote is one quote of the text.
      if (!input_.take_if('"')) break;
      cell.add("\"");
    }
  }
  // Up to the separator or the line end: the whole cell, or text after a closing quote.
  for (;;) {
    const std::string_view w = input_.window();
    if (w.empty()) break;
    const std::size_t run = plain_run(w, separator_);
    if (check_utf8_) check_bytes(w.substr(0, run));
    cell.add(w.substr(0, run));
    input_.take(run);
    if (run < w.size()) break;
  }
  if (check_utf8_) check_boundary();
  return true;
}

CsvReader::Next CsvReader::next_row(std::vector<std::string_view>& cells, std::size_t& count) {
  if (not_utf8_) return Next::not_utf8;
  // Lines with no characters are no rows.
  for (int ch = input_.peek(); ch == '\r' || ch == '\n'; ch = input_.peek()) take_line_end();
  count = 0;
  filled_past_kept_ = 0;
  if (input_.peek() < 0) return Next::end;
  row_line_ = line_;
  std::uint64_t column = 0;
  // Most cells are unquoted and end inside the window read, no longer than what is kept:
  // they are read as read_cell would, straight from the window, whose bytes used (`used`) are
  // taken from the input only before anything else reads it.
  std::string_view w = input_.window();
  std::size_t used = 0;
  for (;;) {
    ++column;
    if (count < kKeptCells) {
      if (count == cells_.size()) cells_.emplace_back();
      Cell& cell = cells_[count++];
      if (used < w.size() && w[used] != '"') {
        const std::string_view rest = w.substr(used);
        const PlainRun plain = plain_run_of(rest, separator_);
        const std::size_t run = plain.length;
        if (run < rest.size() && run <= kKeptBytes) {
          // ASCII alone, after a whole character, needs no check.
          if (check_utf8_ && (plain.high || utf8_left_ != 0)) {
            check_bytes(rest.substr(0, run));
            check_boundary();
          }
          cell.text.assign(rest.data(), run);
          cell.cut = false;
          cell.quoted = false;
          cell.past_characters = cell.past_all = 0;
          if (rest[run] == separator_) {
            used += run + 1;
            continue;
          }
          input_.take(used + run);
          take_line_end();  // the row ends at its line end
          break;
        }
      }
      input_.take(used);
      if (!read_cell(cell)) return not_utf8_ ? Next::not_utf8 : Next::open_quote;
    } else {
      input_.take(used);
      if (!read_cell(extra_)) return not_utf8_ ? Next::not_utf8 : Next::open_quote;
      if (filled_past_kept_ == 0 &&
          (extra_.cut || extra_.text.find_first_not_of(' ') != std::string::npos))
        filled_past_kept_ = column;
    }
    if (input_.take_if(separator_)) {
      w = input_.window();
      used = 0;
      continue;
    }
    // The row ends at a line end or at the end of the input.
    if (input_.peek() >= 0) take_line_end();
    break;
  }
  if (not_utf8_) return Next::not_utf8;
  if (cells.size() < count) cells.resize(count);
  for (std::size_t k = 0; k < count; ++k) cells[k] = cells_[k].text;
  return Next::row;
}

}  // namespace recordia
