#include "pdf/label_sheets.h"

#include <charconv>
#include <cstdio>

namespace recordia {

namespace {

// Both helpers turn a template's unit into points when the table is compiled: in(8.5) is 612 and
// mm(25.4) is 72.
constexpr double in(double inches) { return inches * 72.0; }
constexpr double mm(double millimetres) { return millimetres * 72.0 / 25.4; }

constexpr double kLetterWidth = in(8.5), kLetterHeight = in(11);
constexpr double kA4Width = mm(210), kA4Height = mm(297);

// name, paper, page, columns x rows, label size, left and top margin, pitches.
constexpr LabelSheet kSheets[] = {
    {"5160", "Letter", kLetterWidth, kLetterHeight, 3, 10, in(2.625), in(1), in(0.1875), in(0.5),
     in(2.75), in(1), "2-5/8 x 1 in"},
    {"5161", "Letter", kLetterWidth, kLetterHeight, 2, 10, in(4), in(1), in(0.15625), in(0.5),
     in(4.1875), in(1), "4 x 1 in"},
    {"5162", "Letter", kLetterWidth, kLetterHeight, 2, 7, in(4), in(4.0 / 3), in(0.15625),
     in(5.0 / 6), in(4.1875), in(4.0 / 3), "4 x 1-1/3 in"},
    {"5163", "Letter", kLetterWidth, kLetterHeight, 2, 5, in(4), in(2), in(0.15625), in(0.5),
     in(4.1875), in(2), "4 x 2 in"},
    {"5164", "Letter", kLetterWidth, kLetterHeight, 2, 3, in(4), in(10.0 / 3), in(0.15625), in(0.5),
     in(4.1875), in(10.0 / 3), "4 x 3-1/3 in"},
    {"L7160", "A4", kA4Width, kA4Height, 3, 7, mm(63.5), mm(38.1), mm(7.21), mm(15.15), mm(66.04),
     mm(38.1), "63.5 x 38.1 mm"},
    {"L7163", "A4", kA4Width, kA4Height, 2, 7, mm(99.1), mm(38.1), mm(4.65), mm(15.15), mm(101.6),
     mm(38.1), "99.1 x 38.1 mm"},
    {"L7651", "A4", kA4Width, kA4Height, 5, 13, mm(38.1), mm(21.2), mm(4.75), mm(10.7), mm(40.6),
     mm(21.2), "38.1 x 21.2 mm"},
};

// Folds ASCII letters only, so the result does not depend on the locale: "l7160" matches "L7160".
bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto up = [](char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); };
    if (up(a[i]) != up(b[i])) return false;
  }
  return true;
}

std::string known_names() {
  std::string names;
  for (const LabelSheet& sheet : kSheets) {
    if (!names.empty()) names += ", ";
    names += sheet.name;
  }
  return names;
}

}  // namespace

std::span<const LabelSheet> label_sheets() { return kSheets; }

const LabelSheet* find_label_sheet(std::string_view name) {
  for (const LabelSheet& sheet : kSheets)
    if (same_name(sheet.name, name)) return &sheet;
  return nullptr;
}

std::optional<SheetChoice> parse_sheet_choice(std::string_view setting, std::string& problem) {
  // Without an '@' the position is npos, and substr then takes the whole setting as the name.
  const std::size_t at = setting.find('@');
  const std::string_view name = setting.substr(0, at);
  const LabelSheet* sheet = find_label_sheet(name);
  if (!sheet) {
    problem = "unknown label sheet \"" + std::string(name) + "\"; the sheets are " + known_names();
    return std::nullopt;
  }
  SheetChoice choice{sheet, 1};
  if (at != std::string_view::npos) {
    const std::string_view cell = setting.substr(at + 1);
    int n = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), n);
    // The whole text after '@' must be the number: "5160@4x" stops early, "5160@" has no digits,
    // and "5160@31" exceeds the 3 x 10 = 30 cells; all are refused.
    if (error != std::errc{} || end != cell.data() + cell.size() || n < 1 || n > sheet->cells()) {
      problem = "label sheet " + std::string(sheet->name) + " has cells 1 to " +
                std::to_string(sheet->cells()) + "; \"" + std::string(cell) +
                "\" is not one of them";
      return std::nullopt;
    }
    choice.start_cell = n;
    // Lets a caller tell "5160@1" from plain "5160", which both start at cell 1.
    choice.start_cell_given = true;
  }
  return choice;
}

std::string sheet_list() {
  std::string out;
  for (const LabelSheet& sheet : kSheets) {
    char line[128];
    // The views are copied into strings because %s needs a terminating null, which a string_view
    // does not promise.
    std::snprintf(line, sizeof line, "%-6s %-6s %d x %-2d labels of %s\n",
                  std::string(sheet.name).c_str(), std::string(sheet.paper).c_str(), sheet.columns,
                  sheet.rows, std::string(sheet.label_size).c_str());
    out += line;
  }
  return out;
}

}  // namespace recordia
