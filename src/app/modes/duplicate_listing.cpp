#include "app/modes/duplicate_listing.h"

#include <cstdio>

#include "data/record_layout.h"

namespace recordia {

namespace {

constexpr int kPageLines = 66;
constexpr int kPrintedLines = 56;  // then kPageLines - kPrintedLines of advance
constexpr int kNumberColumn = 5;
constexpr int kTextColumn = 14;
constexpr std::size_t kTextWidth = 80 - kTextColumn + 1;

// The filled fields of a record joined by " | " in code page 437, cut to the line.
std::string listed_fields(std::string_view record) {
  std::string line;
  for (int k = 0; k < kFieldCount; ++k) {
    const auto from = static_cast<std::size_t>(k) * kFieldWidth;
    if (from >= record.size()) break;
    std::string field(record.substr(from, kFieldWidth));
    const std::size_t last = field.find_last_not_of(" \xFF");
    const std::size_t first = field.find_first_not_of(" \xFF");
    if (last == std::string::npos) continue;
    field = field.substr(first, last - first + 1);
    if (!line.empty()) line += " | ";
    line += field;
  }
  return line.substr(0, kTextWidth);
}

class ListingPage {
 public:
  explicit ListingPage(PrinterPort& port) : port_(port) {}
  // Starts a new page first when the next `lines` lines would not fit on this one.
  void keep_together(int lines) {
    if (lines_ + lines <= kPrintedLines) return;
    port_.advance_lines(kPageLines - lines_);
    lines_ = 0;
  }
  void line(int column, const std::string& text) {
    port_.print_tab(column);
    port_.print_text(text);
    end_line();
  }
  void numbered(long number, const std::string& fields) {
    port_.print_tab(kNumberColumn);
    port_.print_text(std::to_string(number));
    port_.print_tab(kTextColumn);
    port_.print_field(fields);
    end_line();
  }
  void blank() { line(1, " "); }
  void finish() { port_.advance_lines(kPageLines - lines_); }

 private:
  // A line that filled column 80 has ended itself.
  void end_line() {
    if (port_.column() != 1) port_.new_line();
    ++lines_;
  }
  PrinterPort& port_;
  int lines_ = 0;
};

}  // namespace

void print_duplicate_listing(PrinterPort& port, const DuplicateResult& result,
                             const RecordOf& record_of, const std::string& name,
                             const std::string& today) {
  ListingPage page(port);
  const std::string title = "RECORDIA-PRO DUPLICATE REPORT (" + name + ")";
  page.line(1, title + std::string(title.size() < 70 ? 70 - title.size() : 1, ' ') + today);
  page.line(1, std::string(title.size(), '-'));
  page.line(1, duplicate_summary(result));
  page.blank();
  long number = 0;
  for (const DuplicateGroup& g : result.groups) {
    char score[16];
    std::snprintf(score, sizeof score, "%.2f", static_cast<double>(g.score));
    page.keep_together(3);
    page.line(1, "GROUP " + std::to_string(++number) +
                     (g.kind == PairKind::household ? "  HOUSEHOLD" : "  DUPLICATE") + "  SCORE " +
                     score);
    for (const GroupMember& m : g.members) {
      page.keep_together(2);
      page.numbered(m.record, listed_fields(record_of(m.record)));
      page.line(kTextColumn, member_reason(m).substr(0, kTextWidth));
    }
    page.keep_together(1);
    page.blank();
  }
  page.finish();
}

}  // namespace recordia
