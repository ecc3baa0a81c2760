// The printer port: a byte stream with a print column and a line width. Layouts send texts,
// numbers, tabs, new lines and control bytes; the port applies the column and line-break
// rules and hands the bytes to a sink (a file, a device or a pipe).
#pragma once

#include <string>
#include <string_view>

namespace recordia {

// Where printed bytes go. write() delivers all bytes or raises BasicError with a printer
// error number (27 out of paper, 57 I/O fault, 24 no answer in time, 68 device unavailable).
class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  virtual void write(std::string_view bytes) = 0;
};

// A sink that keeps every byte; used by tests and benchmarks.
class MemoryPrinterSink : public PrinterSink {
 public:
  void write(std::string_view bytes) override { bytes_.append(bytes); }
  const std::string& bytes() const { return bytes_; }
  void clear() { bytes_.clear(); }

 private:
  std::string bytes_;
};

class PrinterPort {
 public:
  explicit PrinterPort(PrinterSink& sink) : sink_(&sink) {}

  void set_sink(PrinterSink& sink) { sink_ = &sink; }

  // Sends bytes unchanged. Bytes of 32 and above advance the print column. With line width 80
  // a text of at most 80 printable bytes that would run past column 80 starts on a new line,
  // and a new line follows at once whenever column 80 has been printed.
  void print_text(std::string_view text);
  // Print tab to column n: target ((n - 1) mod width) + 1 (n below 1 or above 256 gives 1);
  // a new line first when the target lies left of the print column; then blanks.
  void print_tab(int n);
  // The number form: sign position, digits, one trailing blank.
  void print_number(double value);
  // 13 10; the print column becomes 1.
  void new_line();
  // count bytes of 10 (paper moves, the column does not change).
  void line_feeds(int count);
  // Advance n lines: n - 1 line feeds and a new line (n >= 1).
  void advance_lines(int n);
  // Select ribbon colour n: 27 114 n, n as one byte.
  void ribbon_colour(int n);

  void set_line_width(int width) { line_width_ = width; }
  int line_width() const { return line_width_; }
  int column() const { return column_; }

  // Hands the buffered bytes to the sink; raises BasicError when the sink fails. Called at
  // the end of every printout and when the buffer grows large.
  void flush();

 private:
  void send(std::string_view bytes);

  PrinterSink* sink_;
  std::string buffer_;
  int column_ = 1;
  int line_width_ = 80;
};

}  // namespace recordia
