#include "platform/printer_port.h"

#include <algorithm>

#include "platform/conversions.h"
#include "platform/jumps.h"

namespace recordia {

namespace {
constexpr std::size_t kFlushThreshold = 1 << 16;
bool printable(char byte) { return static_cast<unsigned char>(byte) >= 32; }

// A character a field may hold that a printer would take for a command: codes 1 to 31 and 127.
bool command_code(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  return (b >= 1 && b <= 31) || b == 127;
}

// ESC ( ^ n1 n2: the next n1 + 256 n2 bytes are printed as characters.
std::string as_characters(std::string_view bytes) {
  std::string command = "\x1b(^";
  command.push_back(static_cast<char>(bytes.size() & 0xFF));
  command.push_back(static_cast<char>(bytes.size() >> 8));
  command.append(bytes);
  return command;
}

// The number of bytes of the text that occupy a print column.
int printable_count(std::string_view text) {
  int count = 0;
  for (char byte : text) count += printable(byte) ? 1 : 0;
  return count;
}

// The length of the text's shortest beginning that holds n printable bytes (the whole text
// when it holds fewer).
std::size_t after_printable(std::string_view text, int n) {
  std::size_t at = 0;
  for (; at < text.size() && n > 0; ++at)
    if (printable(text[at])) --n;
  return at;
}
}  // namespace

void PrinterPort::send(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= kFlushThreshold) flush();
}

void MemoryPrinterSink::write(std::string_view bytes) {
  bytes_.append(bytes);
  if (!in_job_) jobs_.emplace_back();
  jobs_.back().bytes.append(bytes);
}

void MemoryPrinterSink::mark_label() {
  if (in_job_) jobs_.back().label_starts.push_back(jobs_.back().bytes.size());
}

void PrinterPort::flush() {
  if (buffer_.empty()) return;
  // The buffer is emptied whether or not the sink takes the bytes, and keeps its storage for
  // the next printout.
  struct Emptied {
    std::string& buffer;
    ~Emptied() { buffer.clear(); }
  } emptied{buffer_};
  if (depth_ == 0) {
    sink_->begin_job();
    sink_->write(buffer_);
    sink_->end_job();
    return;
  }
  if (job_failed_) return;  // the destination has dropped this job already
  try {
    sink_->write(buffer_);
  } catch (const BasicError&) {
    job_failed_ = true;
    throw;
  }
}

void PrinterPort::mark_label_start() {
  if (depth_ == 0) return;
  flush();
  if (!job_failed_) sink_->mark_label();
}

void PrinterPort::mark_plain_start() {
  if (depth_ == 0) return;
  flush();
  if (!job_failed_) sink_->mark_plain();
}

void PrinterPort::mark_set_condensed() {
  if (depth_ > 0 && !job_failed_) sink_->mark_set_condensed();
}

void PrinterPort::begin_printout() {
  if (depth_++ > 0) return;
  job_failed_ = false;
  sink_->begin_job();
}

void PrinterPort::begin_printout(const JobDescription& description) {
  const bool outermost = depth_ == 0;
  begin_printout();
  if (outermost) sink_->describe_job(description);
}

void PrinterPort::finish_job() {
  const bool failed = job_failed_;
  job_failed_ = false;
  if (!failed) sink_->end_job();
}

void PrinterPort::end_printout() {
  if (depth_ == 0) return;
  if (depth_ > 1) {
    --depth_;
    return;
  }
  try {
    flush();
  } catch (const BasicError&) {
    depth_ = 0;
    job_failed_ = false;
    throw;
  }
  depth_ = 0;
  finish_job();
}

void PrinterPort::end_printout_quietly() noexcept {
  try {
    end_printout();
  } catch (const BasicError& error) {
    if (!pending_fault_) pending_fault_ = error.number;
  } catch (...) {
  }
}

void PrinterPort::raise_pending_fault() {
  if (!pending_fault_) return;
  const int number = *pending_fault_;
  pending_fault_.reset();
  throw BasicError{number};
}

void PrinterPort::print_text(std::string_view text) {
  const int length = printable_count(text);
  if (line_width_ != 80) {  // the stream never breaks a line by itself
    send(text);
    column_ += length;
    return;
  }
  if (length <= 80 && column_ + length - 1 > 80) new_line();
  // The bytes go on in whole runs: the run that prints column 80 is followed by a new line
  // at once, and what is left of the text goes on from column 1.
  int left = length;  // printable bytes of the text not yet sent
  while (left > 0 && column_ + left > 80) {
    const int run = column_ > 80 ? 1 : 81 - column_;
    const std::size_t cut = after_printable(text, run);
    send(text.substr(0, cut));
    new_line();
    text.remove_prefix(cut);
    left -= run;
  }
  send(text);
  column_ += left;
}

void PrinterPort::print_field(std::string_view text) {
  if (std::none_of(text.begin(), text.end(), command_code)) {
    print_text(text);
    return;
  }
  int length = 0;  // the columns the text prints in
  for (char byte : text) length += printable(byte) || command_code(byte) ? 1 : 0;
  const bool breaks = line_width_ == 80;
  if (breaks && length <= 80 && column_ + length - 1 > 80) new_line();
  std::string glyphs;  // characters of command codes waiting for their command
  auto send_glyphs = [&] {
    if (glyphs.empty()) return;
    send(as_characters(glyphs));
    glyphs.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (command_code(text[i])) {
      glyphs.push_back(text[i]);
      ++column_;
    } else {
      send_glyphs();
      send(text.substr(i, 1));
      if (printable(text[i])) ++column_;
    }
    // As print_text: a new line at once after the character in column 80.
    if (breaks && column_ > 80) {
      send_glyphs();
      new_line();
    }
  }
  send_glyphs();
}

void PrinterPort::print_tab(int n) {
  if (n < 1 || n > 256) n = 1;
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
