#include "data/csv_reader.h"

#include "data/byte_scan.h"

namespace recordia {

char detect_csv_separator(std::string_view text) {
  bool quoted = false, has_semicolon = false, has_comma = false, empty = true, any_row = false;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    char ch = i < text.size() ? text[i] : '\n';
    if (quoted) {
      if (ch == '"') quoted = false;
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

bool CsvReader::read_cell(Span& span, std::size_t& stored) {
  const std::size_t n = text_.size();
  span = Span{pos_, pos_, -1};
  if (pos_ < n && text_[pos_] == '"') {
    std::size_t begin = ++pos_;
    std::string* unescaped = nullptr;
    for (;;) {
      std::size_t quote = text_.find('"', pos_);
      if (quote == std::string_view::npos) return false;
      // Line breaks inside the field still count as lines.
      std::string_view part = text_.substr(pos_, quote - pos_);
      if (part.find('\n') != std::string_view::npos || part.find('\r') != std::string_view::npos) {
        for (std::size_t k = pos_; k < quote; ++k) {
          char ch = text_[k];
          if (ch == '\n' || (ch == '\r' && (k + 1 == n || text_[k + 1] != '\n'))) ++line_;
        }
      }
      pos_ = quote + 1;
      if (pos_ < n && text_[pos_] == '"') {
        // A doubled quote: the cell is kept apart with its quotes undone.
        if (!unescaped) {
          if (stored == unescaped_.size()) unescaped_.emplace_back();
          span.storage = static_cast<int>(stored);
          unescaped = &unescaped_[stored++];
          unescaped->clear();
        }
        unescaped->append(text_.substr(begin, pos_ - begin));
        begin = ++pos_;
        continue;
      }
      if (unescaped) unescaped->append(text_.substr(begin, quote - begin));
      span.begin = begin;
      span.end = quote;
      break;
    }
  }
  // Up to the separator or the line end: the whole cell, or text after a closing quote.
  std::size_t start = pos_;
  const auto separator = static_cast<unsigned char>(separator_);
  while (pos_ + 8 <= n) {
    std::uint64_t word = byte_scan::load(text_.data() + pos_);
    std::uint64_t stop = byte_scan::byte_mask(word, separator) | byte_scan::byte_mask(word, '\r') |
                         byte_scan::byte_mask(word, '\n');
    if (stop != 0) {
      pos_ += byte_scan::first_marked(stop);
      break;
    }
    pos_ += 8;
  }
  while (pos_ < n) {
    char ch = text_[pos_];
    if (ch == separator_ || ch == '\r' || ch == '\n') break;
    ++pos_;
  }
  if (start == span.begin) {
    span.end = pos_;
  } else if (pos_ > start) {
    if (span.storage < 0) {
      if (stored == unescaped_.size()) unescaped_.emplace_back();
      span.storage = static_cast<int>(stored);
      unescaped_[stored].assign(text_.substr(span.begin, span.end - span.begin));
      ++stored;
    }
    unescaped_[static_cast<std::size_t>(span.storage)].append(text_.substr(start, pos_ - start));
  }
  return true;
}

CsvReader::Next CsvReader::next_row(std::vector<std::string_view>& cells, std::size_t& count) {
  const std::size_t n = text_.size();
  // Lines with no characters are no rows.
  while (pos_ < n && (text_[pos_] == '\r' || text_[pos_] == '\n')) take_line_end();
  count = 0;
  if (pos_ >= n) return Next::end;
  row_line_ = line_;
  std::size_t stored = 0;
  for (;;) {
    if (count == spans_.size()) spans_.emplace_back();
    if (!read_cell(spans_[count++], stored)) return Next::open_quote;
    if (pos_ < n && text_[pos_] == separator_) {
      ++pos_;
      continue;
    }
    // The row ends at a line end or at the end of the text.
    if (pos_ < n) take_line_end();
    break;
  }
  if (cells.size() < count) cells.resize(count);
  for (std::size_t k = 0; k < count; ++k) {
    const Span& span = spans_[k];
    cells[k] = span.storage >= 0 ? std::string_view(unescaped_[static_cast<std::size_t>(span.storage)])
                                 : text_.substr(span.begin, span.end - span.begin);
  }
  return Next::row;
}

}  // namespace recordia
