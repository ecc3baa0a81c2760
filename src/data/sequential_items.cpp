/*
 * Builds and parses comma-separated items. The writer tracks in line_started_ whether a comma is
 * due; the reader moves pos_ forward through next_item(), which both typed reads share. Line ends
 * only separate items for the reader, so callers must ask for items in the order they were
 * written.
 */
#include "data/sequential_items.h"

#include "platform/conversions.h"

namespace recordia {

// Puts the comma before an item, not after it, so a line never ends in one.
void ItemWriter::separate() {
  if (line_started_) bytes_ += ',';
  line_started_ = true;
}

void ItemWriter::text(std::string_view value) {
  separate();
  bytes_ += '"';
  bytes_ += value;
  bytes_ += '"';
}

void ItemWriter::number(double value) {
  separate();
  bytes_ += number_digits(value);
}

void ItemWriter::whole(long value) {
  separate();
  bytes_ += std::to_string(value);
}

void ItemWriter::end_line() {
  bytes_ += "\r\n";
  line_started_ = false;
}

bool ItemReader::next_item(std::string& out, bool& quoted) {
  out.clear();
  quoted = false;
  // Skip blanks and line ends before an item.
  while (pos_ < content_.size() &&
         (content_[pos_] == ' ' || content_[pos_] == '\r' || content_[pos_] == '\n'))
    ++pos_;
  // Byte 26 ends the content like its real end; pos_ stays there, so later reads fail too.
  if (pos_ >= content_.size() || content_[pos_] == '\x1a') return false;
  if (content_[pos_] == '"') {
    quoted = true;
    ++pos_;
    // The search crosses line ends, so a closed quoted item may span lines.
    std::size_t end = content_.find('"', pos_);
    if (end == std::string_view::npos) {
      // An unclosed quote runs to the end of the line.
      end = content_.find_first_of("\r\n", pos_);
      if (end == std::string_view::npos) end = content_.size();
      out.assign(content_.substr(pos_, end - pos_));
      pos_ = end;
    } else {
      out.assign(content_.substr(pos_, end - pos_));
      pos_ = end + 1;
    }
    // Anything up to the separator after a closing quote is ignored.
    while (pos_ < content_.size() && content_[pos_] != ',' && content_[pos_] != '\r' &&
           content_[pos_] != '\n')
      ++pos_;
  } else {
    std::size_t end = content_.find_first_of(",\r\n", pos_);
    if (end == std::string_view::npos) end = content_.size();
    out = trim_blanks(content_.substr(pos_, end - pos_));
    pos_ = end;
  }
  // Takes one comma only, so 5,,7 reads as 5, an empty item and 7.
  if (pos_ < content_.size() && content_[pos_] == ',') ++pos_;
  return true;
}

bool ItemReader::text(std::string& out) {
  bool quoted;
  return next_item(out, quoted);
}

bool ItemReader::number(double& out) {
  std::string item;
  bool quoted;
  if (!next_item(item, quoted)) return false;
  out = numeric_value(item);
  return true;
}

}  // namespace recordia
