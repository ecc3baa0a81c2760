#include "pdf/escp_interpreter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace recordia {

namespace {

// Vertical motion is counted in 1/2160 inch, which holds every spacing a 9-pin printer knows
// exactly (n/72, n/216, 1/6, 1/8 and 7/72 inch); runs are placed in 1/360 inch.
constexpr int kFine = 2160;
constexpr int kFinePerUnit = kFine / kUnitsPerInch;
constexpr int kSixLinesPerInch = kFine / 6;
constexpr int kEightLinesPerInch = kFine / 8;
constexpr int kSevenSeventyTwo = 7 * kFine / 72;
constexpr int kDefaultTabColumns = 8;

// Control bytes (decimal): BS 8, HT 9, LF 10, VT 11, FF 12, CR 13, SO 14 (double width for the
// line), SI 15 (condensed), DC2 18 (condensed off), DC4 20 (double width for the line off),
// ESC 27, DEL 127.
constexpr unsigned char kBackspace = 8, kTab = 9, kLineFeed = 10, kVerticalTab = 11, kFormFeed = 12,
                        kCarriageReturn = 13, kShiftOut = 14, kShiftIn = 15, kDc2 = 18, kDc4 = 20,
                        kEscape = 27, kDelete = 127;

// The escape codes by the number of parameter bytes that follow them (the codes themselves as
// characters; 14 and 15 are ESC SO and ESC SI, 25 is ESC EM). Codes of variable length are
// measured in escape_length; any other code is one byte long.
constexpr std::string_view kNoParameters = "@EFGHMPg012456789<=>#OT\x0e\x0f";
constexpr std::string_view kOneParameter = " !%+-/3AIJNQRSUVWaijklmpqrstwx\x19";
constexpr std::string_view kTwoParameters = "$\\?cef";
constexpr std::string_view kThreeParameters = ":X";

int param(std::string_view b, std::size_t i) {
  return i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
}

// The number of bytes of the escape sequence at i (i is the ESC), parameters and data
// included; may reach past the end of the stream.
std::size_t escape_length(std::string_view b, std::size_t i) {
  const int code = param(b, i + 1);
  auto until_nul = [&](std::size_t from, std::size_t most) {
    std::size_t n = 0;
    while (from + n < b.size() && n < most && b[from + n] != 0) ++n;
    return from + n + 1 - i;  // the NUL too
  };
  auto count16 = [&](std::size_t at) {
    return static_cast<std::size_t>(param(b, at)) +
           256 * static_cast<std::size_t>(param(b, at + 1));
  };
  const auto among = [&](std::string_view codes) {
    return code != 0 && codes.find(static_cast<char>(code)) != std::string_view::npos;
  };
  if (among(kNoParameters)) return 2;
  if (among(kOneParameter)) return 3;
  if (among(kTwoParameters)) return 4;
  if (among(kThreeParameters)) return 5;
  switch (code) {
    case 'C':
      return param(b, i + 2) == 0 ? 4 : 3;  // ESC C 0 n: n inches
    case 'B':
      return until_nul(i + 2, 16);
    case 'D':
      return until_nul(i + 2, 32);
    case 'b':
      return until_nul(i + 3, 16);
    case 'K':
    case 'L':
    case 'Y':
    case 'Z':  // 8-dot graphics: nL nH and one byte a column
      return 4 + count16(i + 2);
    case '^':  // 9-dot graphics: m nL nH and two bytes a column
      return 5 + 2 * count16(i + 3);
    case '*': {  // bit image: m nL nH and 1, 3 or 6 bytes a column by the mode
      const int mode = param(b, i + 2);
      const std::size_t per_column = mode < 32 ? 1 : mode < 64 ? 3 : 6;
      return 5 + per_column * count16(i + 3);
    }
    case '(':  // extended codes: a class byte, nL nH and that many bytes
      return 5 + count16(i + 3);
    case '&': {  // user-defined characters: 0 n m, then 12 bytes each (9-pin form)
      const int first = param(b, i + 3), last = param(b, i + 4);
      return 5 + (last >= first ? static_cast<std::size_t>(last - first + 1) * 12 : 0);
    }
    case '.': {  // raster graphics: c v h m nL nH, then m rows of (n + 7) / 8 bytes
      const std::size_t rows = static_cast<std::size_t>(param(b, i + 5));
      const std::size_t row_bytes = (count16(i + 6) + 7) / 8;
      const std::size_t head = 8;
      if (param(b, i + 2) == 0) return head + rows * row_bytes;
      if (param(b, i + 2) != 1) return head;
      // Run-length form: a counter below 128 is followed by counter + 1 bytes, any other by
      // one byte repeated 257 - counter times.
      std::size_t at = i + head, decoded = 0;
      while (decoded < rows * row_bytes && at < b.size()) {
        const int counter = param(b, at);
        if (counter < 128) {
          decoded += static_cast<std::size_t>(counter) + 1;
          at += static_cast<std::size_t>(counter) + 2;
        } else {
          decoded += static_cast<std::size_t>(257 - counter);
          at += 2;
        }
      }
      return at - i;
    }
    default:
      return 2;  // an unknown code: the code byte alone
  }
}

}  // namespace

// The printer's state as the stream moves it; what it prints goes to the listener.
class PrinterStreamReader::Interpreter {
 public:
  Interpreter(PrintedPagesListener& out, PrinterSettings settings)
      : out_(out), settings_(settings) {
    condensed_ = settings.condensed;
  }
  // Interprets the bytes of b that are complete: all of them when final, else up to an
  // escape sequence that may reach past its end. base is the stream offset of b[0], for the
  // marks waiting. Returns the offset in b where it stopped.
  std::size_t run(std::string_view b, std::uint64_t base, bool final);
  // A mark at stream offset at: applied at once when no bytes before it wait to be read
  // (nothing_waits), else once they have been.
  void mark(std::uint64_t at, bool label, bool nothing_waits);
  // The end of the stream: the marks at its end apply, the last page ends.
  void finish();

 private:
  void reset();
  void escape(std::string_view b, std::size_t i);
  void print_character(char byte);
  void close_run();
  void carriage_return() {
    close_run();
    x_ = left_margin_;
  }
  void vertical_move(int fine);
  void line_feed();
  void form_feed();
  void begin_label();
  // A label begins (label), or text that is no label.
  void apply_mark(bool label);
  void close_page();
  int width() const { return character_width(pitch(), double_width()); }
  Pitch pitch() const;
  bool double_width() const { return double_width_ || one_line_double_; }

  PrintedPagesListener& out_;
  PrinterSettings settings_;
  struct Mark {
    std::uint64_t at;
    bool label;  // else text that is no label begins
  };
  std::vector<Mark> waiting_;  // marks inside a sequence not yet read whole
  std::optional<TextRun> run_;
  int page_ = 1;
  int fine_y_ = 0;
  int x_ = 0;
  bool page_touched_ = false;
  bool page_printed_ = false;  // a run went on the page
  int deepest_ = 0;            // below the lowest line printed on the page
  int label_ = 0;              // the label the runs belong to now; 0 outside labels
  int labels_begun_ = 0;
  // Modes.
  bool elite_ = false, fifteen_ = false, condensed_ = false;
  bool double_width_ = false, one_line_double_ = false;
  bool emphasized_ = false, double_strike_ = false, italic_ = false, underline_ = false;
  Ribbon colour_ = Ribbon::Black;
  int line_spacing_ = kSixLinesPerInch;
  int defined_spacing_ = kSixLinesPerInch;  // ESC A n, selected by ESC 2
  int form_length_ = kDefaultFormLength * kFinePerUnit;
  int left_margin_ = 0;
  std::vector<int> tab_stops_;  // positions; empty: every 8 characters
  bool custom_tabs_ = false;
};

void PrinterStreamReader::Interpreter::reset() {
  close_run();
  elite_ = fifteen_ = false;
  condensed_ = settings_.condensed;
  double_width_ = one_line_double_ = false;
  emphasized_ = double_strike_ = italic_ = underline_ = false;
  colour_ = Ribbon::Black;
  line_spacing_ = defined_spacing_ = kSixLinesPerInch;
  form_length_ = kDefaultFormLength * kFinePerUnit;
  left_margin_ = 0;
  tab_stops_.clear();
  custom_tabs_ = false;
}

Pitch PrinterStreamReader::Interpreter::pitch() const {
  if (fifteen_) return Pitch::Fifteen;
  if (elite_) return condensed_ ? Pitch::CondensedElite : Pitch::Elite;
  return condensed_ ? Pitch::Condensed : Pitch::Pica;
}

void PrinterStreamReader::Interpreter::close_run() {
  if (!run_) return;
  if (!run_->underline) {
    const std::size_t end = run_->text.find_last_not_of(' ');
    run_->text.resize(end == std::string::npos ? 0 : end + 1);
  }
  if (!run_->text.empty()) {
    page_printed_ = true;
    out_.run_printed(*run_);
  }
  run_.reset();
}

void PrinterStreamReader::Interpreter::vertical_move(int fine) {
  close_run();
  fine_y_ += fine;
  if (fine_y_ < 0) fine_y_ = 0;
  if (fine != 0) page_touched_ = true;
  while (fine_y_ >= form_length_) {
    close_page();
    fine_y_ -= form_length_;
    ++page_;
    page_touched_ = fine_y_ > 0;
  }
}

// A line feed also returns the carriage, as the printers do; the program's own lines end in
// 13 10 and its runs of line feeds print nothing between them.
void PrinterStreamReader::Interpreter::line_feed() {
  one_line_double_ = false;
  vertical_move(line_spacing_);
  x_ = left_margin_;
}

void PrinterStreamReader::Interpreter::form_feed() {
  close_run();
  one_line_double_ = false;
  close_page();
  ++page_;
  fine_y_ = 0;
  page_touched_ = false;
  x_ = left_margin_;
}

// A page is as long as its form, or longer when a shorter form was set below lines already
// printed on it, so that they stay on the page.
void PrinterStreamReader::Interpreter::close_page() {
  out_.page_ends(page_, std::max(form_length_, deepest_) / kFinePerUnit);
  deepest_ = 0;
  page_printed_ = false;
}

void PrinterStreamReader::Interpreter::begin_label() {
  close_run();
  label_ = ++labels_begun_;
  out_.label_begins(label_, LabelOrigin{page_, fine_y_ / kFinePerUnit});
}

void PrinterStreamReader::Interpreter::print_character(char byte) {
  const int w = width();
  if (x_ + w > kLineLength) line_feed();  // a full line prints and the paper moves on
  const auto code = static_cast<unsigned char>(byte);
  const bool blank = byte == ' ' || code == 255 || code == 0;
  const int y = fine_y_ / kFinePerUnit;
  const bool bold = emphasized_ || double_strike_;
  const bool continues = run_ && run_->page == page_ && run_->y == y &&
                         run_->x + run_->width() == x_ && run_->pitch == pitch() &&
                         run_->double_width == double_width() && run_->bold == bold &&
                         run_->italic == italic_ && run_->underline == underline_ &&
                         run_->colour == colour_ && run_->label == label_;
  if (!continues) {
    close_run();
    if (!blank || underline_) {
      run_ = TextRun{page_, x_,      y,          "",      pitch(), double_width(),
                     bold,  italic_, underline_, colour_, label_};
    }
  }
  if (run_) run_->text.push_back(blank ? ' ' : byte);
  page_touched_ = true;
  deepest_ = std::max(deepest_, fine_y_ + kSixLinesPerInch);
  x_ += w;
}

void PrinterStreamReader::Interpreter::escape(std::string_view b, std::size_t i) {
  const int code = param(b, i + 1);
  const int n = param(b, i + 2);
  const bool on = (n & 1) != 0;  // 0/1 and '0'/'1' alike
  switch (code) {
    case '@':
      reset();
      break;
    case 'E':
      emphasized_ = true;
      break;
    case 'F':
      emphasized_ = false;
      break;
    case 'G':
      double_strike_ = true;
      break;
    case 'H':
      double_strike_ = false;
      break;
    case 'M':
      elite_ = true;
      fifteen_ = false;
      break;
    case 'P':
      elite_ = fifteen_ = false;
      break;
    case 'g':
      fifteen_ = true;
      break;
    case kShiftIn:
      condensed_ = true;
      break;
    case kShiftOut:
      one_line_double_ = true;
      break;
    case 'W':
      double_width_ = on;
      break;
    case '-':
      underline_ = on;
      break;
    case '4':
      italic_ = true;
      break;
    case '5':
      italic_ = false;
      break;
    case '!':
      elite_ = (n & 1) != 0;
      fifteen_ = false;
      condensed_ = (n & 4) != 0;
      emphasized_ = (n & 8) != 0;
      double_strike_ = (n & 16) != 0;
      double_width_ = (n & 32) != 0;
      italic_ = (n & 64) != 0;
      underline_ = (n & 128) != 0;
      break;
    case '0':
      line_spacing_ = kEightLinesPerInch;
      break;
    case '1':
      line_spacing_ = kSevenSeventyTwo;
      break;
    case '2':
      line_spacing_ = defined_spacing_;
      break;
    case '3':
      line_spacing_ = n * kFine / 216;
      break;
    case '+':
      line_spacing_ = n * kFine / 360;
      break;
    case 'A':
      defined_spacing_ = n * kFine / 72;
      break;
    case 'C': {
      const int lines = n, inches = param(b, i + 3);
      if (lines > 0)
        form_length_ = std::max(lines * line_spacing_, kFine / 6);
      else if (inches > 0 && inches <= 22)
        form_length_ = inches * kFine;
      vertical_move(0);  // a shorter form may end above the print head: the next page
      break;
    }
    case 'J':
      vertical_move(n * kFine / 216);
      break;
    case 'j':
      vertical_move(-(n * kFine / 216));
      break;
    case 'r': {
      const int colour = n >= '0' ? n - '0' : n;
      if (colour >= 0 && colour <= 6) colour_ = static_cast<Ribbon>(colour);
      break;
    }
    case '$': {
      close_run();
      const int position = left_margin_ + (n + 256 * param(b, i + 3)) * kUnitsPerInch / 60;
      if (position < kLineLength) x_ = position;
      break;
    }
    case '\\': {
      close_run();
      const auto step = static_cast<std::int16_t>(n + 256 * param(b, i + 3));
      x_ = std::clamp(x_ + step * kUnitsPerInch / 120, left_margin_, kLineLength);
      break;
    }
    case 'l':
      left_margin_ = std::min(n * width(), kLineLength - width());
      break;
    case '(':
      if (param(b, i + 2) == '^') {  // print data as characters: control codes as glyphs
        const std::size_t count = static_cast<std::size_t>(param(b, i + 3)) +
                                  256 * static_cast<std::size_t>(param(b, i + 4));
        for (std::size_t k = i + 5; k < i + 5 + count && k < b.size(); ++k) print_character(b[k]);
      }
      break;
    case 'D': {
      tab_stops_.clear();
      custom_tabs_ = true;
      for (std::size_t k = i + 2; k < b.size() && b[k] != 0 && k < i + 34; ++k)
        tab_stops_.push_back(param(b, k) * width());
      std::sort(tab_stops_.begin(), tab_stops_.end());
      break;
    }
    default:
      break;  // skipped by its length
  }
}

void PrinterStreamReader::Interpreter::mark(std::uint64_t at, bool label, bool nothing_waits) {
  if (nothing_waits)
    apply_mark(label);
  else
    waiting_.push_back(Mark{at, label});
}

void PrinterStreamReader::Interpreter::apply_mark(bool label) {
  if (label) {
    begin_label();
  } else {
    close_run();
    label_ = 0;
  }
}

std::size_t PrinterStreamReader::Interpreter::run(std::string_view b, std::uint64_t base,
                                                  bool final) {
  std::size_t i = 0, applied = 0;
  while (i < b.size()) {
    while (applied < waiting_.size() && waiting_[applied].at <= base + i)
      apply_mark(waiting_[applied++].label);
    const auto byte = static_cast<unsigned char>(b[i]);
    if (byte == kEscape) {
      const std::size_t length = escape_length(b, i);
      // A sequence that may go on in bytes still to come waits for them.
      if (!final && i + length >= b.size()) break;
      escape(b, i);
      i += length;
      continue;
    }
    ++i;
    if (byte >= 32 && byte != kDelete) {
      print_character(static_cast<char>(byte));
      continue;
    }
    switch (byte) {
      case kBackspace:
        close_run();
        x_ = std::max(left_margin_, x_ - width());
        break;
      case kTab: {
        close_run();
        const int w = width();
        if (!custom_tabs_) {
          const int step = kDefaultTabColumns * w;
          const int next = left_margin_ + ((x_ - left_margin_) / step + 1) * step;
          if (next < kLineLength) x_ = next;
        } else {
          for (int stop : tab_stops_) {
            if (left_margin_ + stop > x_) {
              x_ = left_margin_ + stop;
              break;
            }
          }
        }
        break;
      }
      case kLineFeed:
      case kVerticalTab:
        line_feed();
        break;
      case kFormFeed:
        form_feed();
        break;
      case kCarriageReturn:
        carriage_return();
        break;
      case kShiftOut:
        one_line_double_ = true;
        break;
      case kShiftIn:
        condensed_ = true;
        break;
      case kDc2:
        condensed_ = false;
        break;
      case kDc4:
        one_line_double_ = false;
        break;
      default:
        break;  // NUL, BEL, DC1, DC3, CAN and the rest print nothing
    }
  }
  if (i >= b.size())  // all read: the marks at its end apply now
    while (applied < waiting_.size()) apply_mark(waiting_[applied++].label);
  waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(applied));
  return i;
}

void PrinterStreamReader::Interpreter::finish() {
  for (const Mark& m : waiting_) apply_mark(m.label);
  waiting_.clear();
  close_run();
  if (page_touched_ || page_printed_) close_page();
}

namespace {

// Keeps what a stream printed, for interpret_printer_stream.
class Collector : public PrintedPagesListener {
 public:
  void label_begins(int, const LabelOrigin& origin) override { pages.labels.push_back(origin); }
  void run_printed(const TextRun& run) override { pages.runs.push_back(run); }
  void page_ends(int, int height) override { pages.page_heights.push_back(height); }
  PrintedPages pages;
};

}  // namespace

PrinterStreamReader::PrinterStreamReader(PrintedPagesListener& out, PrinterSettings settings)
    : interpreter_(std::make_unique<Interpreter>(out, settings)) {}

PrinterStreamReader::~PrinterStreamReader() = default;

void PrinterStreamReader::feed(std::string_view bytes) {
  if (pending_.empty()) {
    // The common case: nothing waits, so the bytes are read where they are.
    const std::size_t done = interpreter_->run(bytes, base_, false);
    pending_.assign(bytes.substr(done));
    base_ += done;
    return;
  }
  pending_.append(bytes);
  const std::size_t done = interpreter_->run(pending_, base_, false);
  pending_.erase(0, done);
  base_ += done;
}

void PrinterStreamReader::mark_label() {
  interpreter_->mark(base_ + pending_.size(), true, pending_.empty());
}

void PrinterStreamReader::mark_plain() {
  interpreter_->mark(base_ + pending_.size(), false, pending_.empty());
}

void PrinterStreamReader::finish() {
  interpreter_->run(pending_, base_, true);
  pending_.clear();
  interpreter_->finish();
}

int character_width(Pitch pitch, bool double_width) {
  static constexpr std::array<int, 5> kWidths = {36, 30, 24, 21, 18};
  const int w = kWidths[static_cast<std::size_t>(pitch)];
  return double_width ? 2 * w : w;
}

void feed_marked(PrinterStreamReader& reader, std::string_view bytes,
                 std::span<const std::size_t> label_starts,
                 std::span<const std::size_t> plain_starts) {
  std::size_t at = 0, label = 0, plain = 0;
  for (;;) {
    // Marks at one offset: labels first, as the printer port never marks both at once; at
    // the end, every mark left.
    const bool end = at >= bytes.size();
    while (label < label_starts.size() && (end || label_starts[label] <= at)) {
      reader.mark_label();
      ++label;
    }
    while (plain < plain_starts.size() && (end || plain_starts[plain] <= at)) {
      reader.mark_plain();
      ++plain;
    }
    if (end) break;
    std::size_t next = bytes.size();
    if (label < label_starts.size()) next = std::min(next, label_starts[label]);
    if (plain < plain_starts.size()) next = std::min(next, plain_starts[plain]);
    reader.feed(bytes.substr(at, next - at));
    at = next;
  }
}

PrintedPages interpret_printer_stream(std::string_view bytes,
                                      std::span<const std::size_t> label_starts,
                                      PrinterSettings settings,
                                      std::span<const std::size_t> plain_starts) {
  Collector collector;
  PrinterStreamReader reader(collector, settings);
  feed_marked(reader, bytes, label_starts, plain_starts);
  reader.finish();
  // A stream that printed nothing reached no page.
  if (collector.pages.runs.empty()) collector.pages.page_heights.clear();
  return std::move(collector.pages);
}

}  // namespace recordia
