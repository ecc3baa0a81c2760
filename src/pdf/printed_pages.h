// What a printer stream puts on paper: runs of text placed on pages, with the pitch, emphasis
// and ribbon colour they were printed in. The interpreter makes them from bytes; the PDF
// renderer and the label sheets draw them. Positions are in 1/360 inch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace recordia {

// Character pitches of a 9-pin printer: 10, 12 and 15 characters per inch, condensed pica
// (17.14) and condensed elite (20).
enum class Pitch : std::uint8_t { Pica, Elite, Fifteen, Condensed, CondensedElite };

// The ribbon colours of a 4-colour ribbon printer, by their number in ESC r n.
enum class Ribbon : std::uint8_t { Black, Magenta, Cyan, Violet, Yellow, Red, Green };

constexpr int kUnitsPerInch = 360;
constexpr int kPointsPerInch = 72;

// Width of one character in 1/360 inch: 36 pica, 30 elite, 24 at 15 cpi, 21 condensed, 18
// condensed elite; twice that in double width.
int character_width(Pitch pitch, bool double_width);

// One run of printed characters on one line, all alike.
struct TextRun {
  int page = 1;      // from 1
  int x = 0;         // from the left margin, the left edge of the first character
  int y = 0;         // from the top of the form, the top of the line the print head stands on
  std::string text;  // code page 437 bytes, one per character; 1-31 and 127 only as glyphs
  Pitch pitch = Pitch::Pica;
  bool double_width = false;
  bool bold = false;  // emphasized or double strike
  bool italic = false;
  bool underline = false;
  Ribbon colour = Ribbon::Black;
  int label = 0;  // the label of the job it belongs to, from 1; 0 outside labels

  int width() const { return static_cast<int>(text.size()) * character_width(pitch, double_width); }
  bool operator==(const TextRun&) const = default;
};

// Where a label began: its page and the top of the line the print head stood on.
struct LabelOrigin {
  int page = 1;
  int y = 0;
  bool operator==(const LabelOrigin&) const = default;
};

struct PrintedPages {
  std::vector<TextRun> runs;        // in the order printed
  std::vector<int> page_heights;    // the form length of each page, 1/360 inch
  std::vector<LabelOrigin> labels;  // labels[k - 1] is where label k began
};

// The paper of continuous forms: 8.5 inches wide; the left margin stands 0.25 inch from the
// paper's edge; 80 columns of pica (8 inches) fit a line.
constexpr int kFormWidth = 3060;
constexpr int kLeftMarginOnPaper = 90;
constexpr int kLineLength = 2880;
constexpr int kDefaultFormLength = 3960;  // 11 inches, 66 lines at 6 lines per inch

}  // namespace recordia
