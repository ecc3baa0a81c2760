// The paper plain printouts are drawn on (everything that is not a label on a label sheet),
// the margin kept free around its printable area, and how a page of the printer's form is
// placed there: at the printable area's top-left corner, at full size when it fits, else
// scaled down evenly until it does, never cropped. Sizes in points (1/72 inch).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace recordia {

struct Paper {
  std::string name;  // "A4", "Letter", "Legal", or another name or size
  double width = 0, height = 0;
};

// A quarter of an inch: what page printers leave unprinted at the edges, and more.
constexpr double kDefaultMargin = 18;
// The largest margin accepted: 2 inches.
constexpr double kLargestMargin = 144;

Paper letter_paper();
Paper a4_paper();
Paper legal_paper();

// The paper of a name the setting RECORDIA_PAPER takes: "a4", "letter" or "legal", upper or
// lower case alike; nothing for another name.
std::optional<Paper> paper_named(std::string_view name);

// The paper of a size in whole millimetres (as a locale gives it): A4, Letter or Legal when
// it is one of those to the millimetre, else a paper named by its size.
Paper paper_of_millimetres(int width_mm, int height_mm);

// A margin as RECORDIA_MARGIN gives it: a number and its unit, "6mm", "0.25in", "18pt",
// "0.6cm" (blanks around the number allowed). Nothing and problem set for a text without a
// unit or number, or a margin outside 0 to 2 inches.
std::optional<double> parse_margin(std::string_view text, std::string& problem);

struct PaperSetting {
  Paper paper = letter_paper();
  double margin = kDefaultMargin;
};

// The paper: RECORDIA_PAPER, else the system's paper (libpaper), else the locale's paper,
// else Letter; the margin: RECORDIA_MARGIN, else a quarter inch. Nothing and problem set for
// a RECORDIA_PAPER or RECORDIA_MARGIN that is not understood, or a margin that leaves no
// printable area on the paper. A PAPERSIZE that names no paper is passed over for the
// system's papersize file, with why in *warning when given (system_paper()).
std::optional<PaperSetting> paper_setting_from_environment(std::string& problem,
                                                           std::string* warning = nullptr);

// Where a page of a form width x height points goes on the paper: its top-left corner and
// the scale it is drawn at (1, or less when it does not fit the printable area).
struct FormPlacement {
  double x = 0, y = 0, scale = 1;
};
FormPlacement place_form(const PaperSetting& setting, double form_width, double form_height);

}  // namespace recordia
