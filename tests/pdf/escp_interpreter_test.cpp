// The printer-stream interpreter: bytes in, placed text runs out, apart from any drawing.
#include "pdf/escp_interpreter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace recordia {

std::ostream& operator<<(std::ostream& out, const TextRun& r) {
  return out << "{page " << r.page << " x " << r.x << " y " << r.y << " \"" << r.text << "\" pitch "
             << static_cast<int>(r.pitch) << (r.double_width ? " wide" : "")
             << (r.bold ? " bold" : "") << (r.italic ? " italic" : "")
             << (r.underline ? " underline" : "") << " colour " << static_cast<int>(r.colour)
             << " label " << r.label << "}";
}

namespace {

using namespace std::string_literals;

// A run in the table: page, x, y and text, then what differs from plain pica black.
struct R : TextRun {
  R(int page_, int x_, int y_, std::string text_) {
    page = page_;
    x = x_;
    y = y_;
    text = std::move(text_);
  }
  R& in(Pitch p) {
    pitch = p;
    return *this;
  }
  R& wide() {
    double_width = true;
    return *this;
  }
  R& heavy() {
    bold = true;
    return *this;
  }
  R& slanted() {
    italic = true;
    return *this;
  }
  R& underlined() {
    underline = true;
    return *this;
  }
  R& ink(Ribbon c) {
    colour = c;
    return *this;
  }
  R& of_label(int k) {
    label = k;
    return *this;
  }
};

// Bytes in the table that hold a NUL are given with the s suffix or a length, since a plain
// literal would end there. A literal is split after a hex escape when the next character is a hex
// digit, which the escape would swallow.
struct Case {
  const char* name;
  std::string bytes;
  std::vector<TextRun> runs;
};

std::string lines(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "\r\n";
  return out;
}

const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"lines at 6 per inch, trailing blanks dropped",
       "AB    \r\n  CD\r\n",
       {R(1, 0, 0, "AB"), R(1, 72, 60, "CD")}},
      {"condensed by ESC SI, back to pica by DC2",
       "\x1b\x0f"
       "AB\x12"
       "CD",
       {R(1, 0, 0, "AB").in(Pitch::Condensed), R(1, 42, 0, "CD")}},
      {"condensed by the single byte SI",
       "\x0f"
       "A\x12\r\n",
       {R(1, 0, 0, "A").in(Pitch::Condensed)}},
      {"8 lines per inch, then 12/72 defined and selected",
       "\x1b"
       "0A\r\nB\r\n\x1b"
       "A\x0c\x1b"
       "2C\r\nD",
       {R(1, 0, 0, "A"), R(1, 0, 45, "B"), R(1, 0, 90, "C"), R(1, 0, 150, "D")}},
      {"7/72 and n/216 line spacing",
       "\x1b"
       "1A\nB\x1b"
       "3\x48\nC",
       {R(1, 0, 0, "A"), R(1, 0, 35, "B"), R(1, 0, 155, "C")}},
      {"emphasized and double strike print bold",
       "\x1b"
       "EA\x1b"
       "FB\x1b"
       "GC\x1bHD",
       {R(1, 0, 0, "A").heavy(), R(1, 36, 0, "B"), R(1, 72, 0, "C").heavy(), R(1, 108, 0, "D")}},
      {"ribbon colours by number and by digit",
       "\x1br\x01M\x1br\x00K\x1br"
       "5R\x1br\x06G"s,
       {R(1, 0, 0, "M").ink(Ribbon::Magenta), R(1, 36, 0, "K"), R(1, 72, 0, "R").ink(Ribbon::Red),
        R(1, 108, 0, "G").ink(Ribbon::Green)}},
      {"a colour number past 6 keeps the colour",
       "\x1br\x02"
       "A\x1br\x09"
       "B",
       {R(1, 0, 0, "AB").ink(Ribbon::Cyan)}},
      {"double width for the line by ESC SO until DC4",
       "\x1b\x0e"
       "AB\x14"
       "C\r\n\x0e"
       "D\r\nE",
       {R(1, 0, 0, "AB").wide(), R(1, 144, 0, "C"), R(1, 0, 60, "D").wide(), R(1, 0, 120, "E")}},
      {"double width by ESC W stays over lines",
       "\x1bW\x01"
       "A\r\nB\x1bW0C",
       {R(1, 0, 0, "A").wide(), R(1, 0, 60, "B").wide(), R(1, 72, 60, "C")}},
      {"a form feed starts a page",
       "A\x0c"
       "B\x0c",
       {R(1, 0, 0, "A"), R(2, 0, 0, "B")}},
      {"a line feed past 66 lines starts a page",
       "A" + lines(66) + "B",
       {R(1, 0, 0, "A"), R(2, 0, 0, "B")}},
      {"page length in lines and in inches",
       "\x1b"
       "C\x02"
       "A\n\nB\x1b"
       "C\x00\x01"
       "\x0c"
       "C"s,
       {R(1, 0, 0, "A"), R(2, 0, 0, "B"), R(3, 0, 0, "C")}},
      {"a fine feed moves down without a carriage return",
       "A\x1bJ\x24"
       "B",
       {R(1, 0, 0, "A"), R(1, 36, 60, "B")}},
      {"absolute position in 1/60 inch, tab, backspace",
       "\x1b$\x3c\x00X\rA\x08_\r\tT"s,
       {R(1, 360, 0, "X"), R(1, 0, 0, "A"), R(1, 0, 0, "_"), R(1, 288, 0, "T")}},
      {"underline keeps its blanks; italic",
       "\x1b-\x01"
       "A \x1b-0B\x1b"
       "4C\x1b"
       "5",
       {R(1, 0, 0, "A ").underlined(), R(1, 72, 0, "B"), R(1, 108, 0, "C").slanted()}},
      {"elite, 15 pitch, condensed elite, pica",
       "\x1bMA\x1bgB\x1bM\x0f"
       "C\x12\x1bPD",
       {R(1, 0, 0, "A").in(Pitch::Elite), R(1, 30, 0, "B").in(Pitch::Fifteen),
        R(1, 54, 0, "C").in(Pitch::CondensedElite), R(1, 72, 0, "D")}},
      {"master select",
       "\x1b!\x38"
       "A\x1b!\x00"
       "B"s,
       {R(1, 0, 0, "A").heavy().wide(), R(1, 72, 0, "B")}},
      {"ESC @ resets every mode",
       "\x1b"
       "E\x1br\x01\x1b\x0f"
       "A\x1b@B",
       {R(1, 0, 0, "A").heavy().ink(Ribbon::Magenta).in(Pitch::Condensed), R(1, 21, 0, "B")}},
      {"graphics and unknown codes are skipped by their length",
       "\x1bK\x03\x00"
       "ABCX\x1b*\x21\x02\x00"
       "123456Y\x1by"
       "Z\x1b(t\x03\x00"
       "abcW"s,
       {R(1, 0, 0, "XYZW")}},
      {"the PC character set prints as it is",
       "\xc9\xcd\xbb \xdb\xdc\xdf \x82",
       {R(1, 0, 0, "\xc9\xcd\xbb \xdb\xdc\xdf \x82")}},
      {"a line past 80 columns goes on on the next",
       std::string(81, 'A'),
       {R(1, 0, 0, std::string(80, 'A')), R(1, 0, 60, "A")}},
      {"a sequence cut off at the end prints nothing more",
       "A\x1b"
       "C",
       {R(1, 0, 0, "A")}},
      {"NUL and control bytes print nothing",
       std::string("A\0\x07"
                   "B",
                   4),
       {R(1, 0, 0, "AB")}},
      {"ESC ( ^ prints its bytes as characters, control codes as glyphs",
       "A\x1b(^\x04\x00\x0c\x1b\x7f\x0d"
       "B\r\n"s,
       {R(1, 0, 0,
          "A\x0c\x1b\x7f\x0d"
          "B")}},
      {"ESC ( ^ in a mode: condensed glyphs; NUL among its bytes a blank",
       "\x1b\x0f\x1b(^\x03\x00\x01\x00\x02\x12"
       "C"s,
       {R(1, 0, 0, "\x01 \x02").in(Pitch::Condensed), R(1, 63, 0, "C")}},
      {"ESC ( ^ cut off at the end prints the bytes there are",
       "\x1b(^\x05\x00\x0e\x0f"s,
       {R(1, 0, 0, "\x0e\x0f")}},
  };
  return table;
}

TEST(EscpInterpreter, PlacesTheRunsOfEachStream) {
  for (const Case& c : cases()) {
    const PrintedPages pages = interpret_printer_stream(c.bytes);
    EXPECT_EQ(pages.runs, c.runs) << c.name;
  }
}

TEST(EscpInterpreter, CountsThePagesThePaperReached) {
  struct PageCase {
    std::string bytes;
    std::size_t pages;
  };
  const PageCase page_cases[] = {
      {"", 0},               // nothing printed: no page
      {lines(66), 0},        // feeds only
      {"A" + lines(65), 1},  // exactly one page
      {"A" + lines(66), 1},  // the next page not touched
      {"A" + lines(67), 2},  // the paper moved on the next page
      {"A\x0c\x0c"
       "B",
       3},  // a blank page between
  };
  for (const PageCase& c : page_cases) {
    const PrintedPages pages = interpret_printer_stream(c.bytes);
    EXPECT_EQ(pages.page_heights.size(), c.pages) << c.bytes.size();
    for (int height : pages.page_heights) EXPECT_EQ(height, 3960);
  }
}

TEST(EscpInterpreter, APrinterSetToCondensedByItsUserPrintsCondensedFromTheStartAndAfterAReset) {
  // A row of a row-col listing: 104 columns, which fit a line only in condensed.
  const std::string row = std::string(50, 'L') + std::string(4, ' ') + std::string(50, 'R');
  const std::string bytes = row +
                            "\r\n\x1b@A\x12"
                            "B";
  const PrintedPages condensed = interpret_printer_stream(bytes, {}, PrinterSettings{true});
  EXPECT_EQ(condensed.runs,
            (std::vector<TextRun>{R(1, 0, 0, row).in(Pitch::Condensed),
                                  R(1, 0, 60, "A").in(Pitch::Condensed), R(1, 21, 60, "B")}));
  // At the pitch the printer starts in otherwise, the row breaks after 80 columns.
  const PrintedPages pica = interpret_printer_stream(bytes);
  ASSERT_GE(pica.runs.size(), 2u);
  EXPECT_EQ(pica.runs[0], R(1, 0, 0, row.substr(0, 80)));
  EXPECT_EQ(pica.runs[1], R(1, 0, 60, row.substr(80)));
}

TEST(EscpInterpreter, MarkedLabelsNumberTheirRunsAndKeepTheirOrigins) {
  // Two 6-line standard labels after a line that is no label.
  const std::string head = "HEAD\r\n";
  const std::string label = "NAME\r\nSTREET\r\nTOWN\r\n" + lines(3);
  const std::string bytes = head + label + label;
  const std::size_t starts[] = {head.size(), head.size() + label.size()};
  const PrintedPages pages = interpret_printer_stream(bytes, starts);
  ASSERT_EQ(pages.labels.size(), 2u);
  // The HEAD line moves the first label to 60; its six lines of 60 put the second at 420, and
  // TOWN, two lines further down, at 540.
  EXPECT_EQ(pages.labels[0], (LabelOrigin{1, 60}));
  EXPECT_EQ(pages.labels[1], (LabelOrigin{1, 420}));
  ASSERT_EQ(pages.runs.size(), 7u);
  EXPECT_EQ(pages.runs[0], R(1, 0, 0, "HEAD"));
  EXPECT_EQ(pages.runs[1], R(1, 0, 60, "NAME").of_label(1));
  EXPECT_EQ(pages.runs[6], R(1, 0, 540, "TOWN").of_label(2));
}

// Collects what a reader tells, pages as they end.
struct Told : PrintedPagesListener {
  void label_begins(int label, const LabelOrigin& origin) override {
    EXPECT_EQ(label, static_cast<int>(pages.labels.size()) + 1);
    pages.labels.push_back(origin);
  }
  void run_printed(const TextRun& run) override {
    // page_heights holds the pages ended so far, so a run has to belong to the page after them;
    // one told for a page already ended fails.
    EXPECT_EQ(run.page, static_cast<int>(pages.page_heights.size()) + 1) << "a run after its page";
    pages.runs.push_back(run);
  }
  void page_ends(int page, int height) override {
    EXPECT_EQ(page, static_cast<int>(pages.page_heights.size()) + 1);
    pages.page_heights.push_back(height);
  }
  PrintedPages pages;
};

TEST(EscpInterpreter, AStreamReadInPiecesOfAnySizePrintsWhatItPrintsWhole) {
  // Sequences of every length kind cut anywhere: parameters, data up to a NUL, counted data,
  // graphics, run-length raster data; labels marked between pieces and one inside a sequence
  // (it begins after the sequence).
  const std::string label =
      "NAME\r\n\x1b"
      "C\x00\x02STREET\r\n\x0c"s;
  std::vector<std::string> streams = {
      label + label,
      "\x1b"
      "D\x04\x08\x00\tA\tB\x1b(^\x03\x00\x01\x02\x03"
      "C\r\n"s,
      "A\x1b*\x00\x03\x00xyz"
      "B\x1b.\x01\x00\x00\x01\x10\x00\x81\xff\x00\x01"
      "C"s,
      "\x1b"
      "B\x05\x0a\x00\x0b"
      "D\x1b(^\x05\x00\x0e"s,  // cut off at the end
  };
  for (const Case& c : cases()) streams.push_back(c.bytes);
  const std::vector<std::size_t> starts = {0, 7, label.size()};
  const std::vector<std::size_t> plain = {3, label.size() + 2};
  for (const std::string& bytes : streams) {
    const PrintedPages whole = interpret_printer_stream(bytes, starts, {}, plain);
    for (std::size_t piece : {1, 2, 3, 7, 64}) {
      Told told;
      PrinterStreamReader reader(told);
      std::size_t label_mark = 0, plain_mark = 0;
      for (std::size_t at = 0; at < bytes.size() + piece; at += piece) {
        // The marks that fall in this piece, as offsets into it.
        std::vector<std::size_t> in_labels, in_plain;
        for (;
             label_mark < starts.size() && (starts[label_mark] < at + piece || at >= bytes.size());
             ++label_mark)
          in_labels.push_back(starts[label_mark] > at ? starts[label_mark] - at : 0);
        for (; plain_mark < plain.size() && (plain[plain_mark] < at + piece || at >= bytes.size());
             ++plain_mark)
          in_plain.push_back(plain[plain_mark] > at ? plain[plain_mark] - at : 0);
        feed_marked(reader, std::string_view(bytes).substr(std::min(at, bytes.size()), piece),
                    in_labels, in_plain);
      }
      reader.finish();
      if (told.pages.runs.empty()) told.pages.page_heights.clear();
      EXPECT_EQ(told.pages.runs, whole.runs) << bytes.size() << " in pieces of " << piece;
      EXPECT_EQ(told.pages.page_heights, whole.page_heights) << piece;
      EXPECT_EQ(told.pages.labels, whole.labels) << piece;
    }
  }
}

}  // namespace
}  // namespace recordia
