// The label sheets a laser or inkjet printer takes, from the makers' published templates, and
// the setting that chooses one: RECORDIA_LABEL_SHEET=NAME, or NAME@N to start at cell N of the
// first sheet. Sizes are in points (1/72 inch).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace recordia {

struct LabelSheet {
  std::string_view name;
  std::string_view paper;  // "Letter" or "A4"
  double page_width, page_height;
  int columns, rows;
  double label_width, label_height;
  double left, top;                         // the first label's top-left corner
  double horizontal_pitch, vertical_pitch;  // from one label's corner to the next
  std::string_view label_size;              // as the makers write it, e.g. "2-5/8 x 1 in"

  int cells() const { return columns * rows; }
};

// Every sheet known, in the order --sheets lists them.
std::span<const LabelSheet> label_sheets();

// The sheet of a name (upper or lower case alike), or nullptr.
const LabelSheet* find_label_sheet(std::string_view name);

// A sheet and the cell, from 1, that the first label of a printout goes to.
struct SheetChoice {
  const LabelSheet* sheet = nullptr;
  int start_cell = 1;
  bool start_cell_given = false;  // the setting named the cell (NAME@N)
};

// Reads NAME or NAME@N. Returns nothing and sets problem for an unknown name (the message
// names the sheets there are) or a start cell that is not a whole number from 1 to the
// sheet's cells.
std::optional<SheetChoice> parse_sheet_choice(std::string_view setting, std::string& problem);

// One line per sheet, for --sheets: name, paper, labels across and down, label size.
std::string sheet_list();

}  // namespace recordia
