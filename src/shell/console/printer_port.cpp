/*
 * Collects printer output in a buffer while tracking the print column, and passes it to the sink
 * in blocks. Texts, tabs and numbers go through print_text, which counts columns and breaks lines;
 * line feeds bypass it and leave the column alone. Bytes wait in the buffer until flush runs or
 * 65536 have gathered.
 */
#include "shell/console/printer_port.h"

#include "shell/console/conversions.h"

namespace recordia {

namespace {
constexpr std::size_t kFlushThreshold = 1 << 16;
bool printable(char byte) { return static_cast<unsigned char>(byte) >= 32; }
}  // namespace

void PrinterPort::send(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= kFlushThreshold) flush();
}

void PrinterPort::send_byte(char byte) {
  buffer_.push_back(byte);
  if (buffer_.size() >= kFlushThreshold) flush();
}

void PrinterPort::flush() {
  if (buffer_.empty()) return;
  std::string out;
  // The buffer is emptied before the write, so bytes of a write that raises are not sent again by
  // the next flush.
  out.swap(buffer_);
  sink_->write(out);
}

void PrinterPort::print_text(std::string_view text) {
  if (line_width_ == 80) {
    int length = 0;
    for (char byte : text)
      if (printable(byte)) ++length;
    // The last column used is column_ + length - 1: from column 71, ten characters end at 80 and
    // stay, eleven start a new line.
    if (length <= 80 && column_ + length - 1 > 80) new_line();
  }
  for (char byte : text) {
    send_byte(byte);
    if (!printable(byte)) continue;
    ++column_;
    if (line_width_ == 80 && column_ > 80) new_line();
  }
}

void PrinterPort::print_tab(int n) {
  if (n < 1 || n > 256) n = 1;
  // With width 80, n = 85 gives column 5.
  int target = ((n - 1) % line_width_) + 1;
  if (target < column_) new_line();
  if (target > column_) print_text(std::string(static_cast<std::size_t>(target - column_), ' '));
}

void PrinterPort::print_number(double value) { print_text(number_form(value)); }

void PrinterPort::new_line() {
  send("\r\n");
  column_ = 1;
}

void PrinterPort::line_feeds(int count) {
  if (count > 0) send(std::string(static_cast<std::size_t>(count), '\n'));
}

void PrinterPort::advance_lines(int n) {
  line_feeds(n - 1);
  new_line();
}

void PrinterPort::ribbon_colour(int n) {
  std::string bytes = "\x1br";
  bytes.push_back(static_cast<char>(n));
  print_text(bytes);
}

}  // namespace recordia
