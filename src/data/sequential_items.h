// The sequential item format of the setup, default setup, field-name and count files: items
// separated by commas, one group per line, lines ended by 13 10; a text item in double quotes,
// a number item in its shortest decimal form without blanks.
#pragma once

#include <string>
#include <string_view>

namespace recordia {

// Builds the bytes of such a file.
class ItemWriter {
 public:
  void text(std::string_view value);
  void number(double value);
  // A whole number in plain decimal digits (no exponent form however large).
  void whole(long value);
  // Ends the current line with 13 10.
  void end_line();
  const std::string& bytes() const { return bytes_; }

 private:
  void separate();
  std::string bytes_;
  bool line_started_ = false;
};

// Reads items back in order. A read that finds no more items reports false ("ended early");
// damaged content never crashes it.
class ItemReader {
 public:
  explicit ItemReader(std::string_view content) : content_(content) {}

  // A text item: the characters between the quotes, or, unquoted, up to the next comma or
  // line end without leading and trailing blanks.
  bool text(std::string& out);
  // A number item: the numeric value of the item's text.
  bool number(double& out);

 private:
  bool next_item(std::string& out, bool& quoted);
  std::string_view content_;
  std::size_t pos_ = 0;
};

}  // namespace recordia
