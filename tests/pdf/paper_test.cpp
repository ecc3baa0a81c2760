// The paper of plain pages: where a page of the printer's form lands on A4, Letter and Legal
// (read back from the PDF), the names and sizes of papers, the margin setting, and the order
// in which the settings, the system and the locale choose the paper.
#include "pdf/paper.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>

#include "pdf/job_pdf.h"
#include "pdf/pdf_tools.h"

namespace recordia::testing {
namespace {

constexpr double kLine = 12;     // points a line at 6 lines per inch
constexpr double kColumn = 7.2;  // points a column of pica

// A page of the form: its first line "TOP", a line of 80 columns on line 2, and "BOTTOM" on
// its last line; a form of 72 lines is set by ESC C 72, a condensed listing prints its lines
// at 17 characters per inch (a row-col listing's 136 columns).
std::string form_page(int lines, bool condensed) {
  std::string page = lines == 66 ? ""
                                 : std::string(
                                       "\x1b"
                                       "C") +
                                       static_cast<char>(lines);
  if (condensed) page += "\x0f";
  page += "TOP\r\n";
  page += condensed ? std::string(136, 'C') : std::string(80, 'M');
  page += "\r\n";
  page += std::string(static_cast<std::size_t>(lines - 4), '\n') + "\r\nBOTTOM\r\n";
  return page;
}

TEST(Paper, APageOfTheFormGoesInsideThePrintableAreaScaledDownOnlyWhenItDoesNotFit) {
  const Paper a4 = a4_paper(), letter = letter_paper(), legal = legal_paper();
  struct Case {
    const char* name;
    Paper paper;
    double margin;
    int lines;
    bool condensed;
    double scale;  // 80 columns are 576 points across, 66 lines 792 down, 72 lines 864
  };
  const Case cases[] = {
      {"Letter, 66 lines: the height decides", letter, 18, 66, false, 756.0 / 792},
      {"Letter, 72 lines", letter, 18, 72, false, 756.0 / 864},
      {"A4, 66 lines: the width decides", a4, 18, 66, false, (a4.width - 36) / 576},
      {"A4, 72 lines: the height decides", a4, 18, 72, false, (a4.height - 36) / 864},
      {"Legal, 66 lines: full size", legal, 18, 66, false, 1},
      {"Legal, 72 lines: full size", legal, 18, 72, false, 1},
      {"A4, a condensed listing", a4, 18, 66, true, (a4.width - 36) / 576},
      {"Letter, a condensed listing", letter, 18, 66, true, 756.0 / 792},
      {"A4 with a 6 mm margin", a4, 6 * 72 / 25.4, 66, false, (a4.width - 12 * 72 / 25.4) / 576},
      {"Legal with no margin", legal, 0, 66, false, 1},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PaperSetting setting{c.paper, c.margin};
    write_file(dir.file("p.pdf"), render_stream_pdf(form_page(c.lines, c.condensed), setting));
    // One page of the paper's size.
    const std::string info = output_of("pdfinfo " + dir.file("p.pdf"));
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    char size[64];
    std::snprintf(size, sizeof size, "%g x %g pts", c.paper.width, c.paper.height);
    EXPECT_NE(info.find(size), std::string::npos) << info;
    std::map<std::string, PdfWord> words;
    for (const PdfWord& w : words_of(dir.file("p.pdf"))) words[w.text.substr(0, 3)] = w;
    ASSERT_EQ(words.size(), 3u);
    const PdfWord& top = words["TOP"];
    const PdfWord& wide = words[c.condensed ? "CCC" : "MMM"];
    const PdfWord& bottom = words["BOT"];
    // The form's top-left corner at the margin; lines and columns at the scale.
    EXPECT_NEAR(top.x_min, c.margin, 0.5);
    EXPECT_NEAR(top.y_min, c.margin, 3);
    EXPECT_NEAR(wide.y_min - top.y_min, kLine * c.scale, 0.5);
    EXPECT_NEAR(bottom.y_min - top.y_min, kLine * (c.lines - 1) * c.scale, 0.5);
    const double wide_width = c.condensed ? 136 * 72.0 * 21 / 360 : 80 * kColumn;
    EXPECT_NEAR(wide.x_max - wide.x_min, wide_width * c.scale, 0.5);
    // Nothing is cropped: every character inside the printable area.
    EXPECT_EQ(wide.text.size(), c.condensed ? 136u : 80u);
    EXPECT_LE(wide.x_max, c.paper.width - c.margin + 0.5);
    EXPECT_LE(bottom.y_max, c.paper.height - c.margin + 0.5);
  }
}

TEST(Paper, NamesSizesAndMargins) {
  EXPECT_EQ(paper_named("A4")->name, "A4");
  EXPECT_EQ(paper_named("letter")->name, "Letter");
  EXPECT_DOUBLE_EQ(paper_named("Legal")->height, 1008);
  EXPECT_FALSE(paper_named("a5"));
  EXPECT_FALSE(paper_named(""));
  // Locales give whole millimetres; Letter is 216 x 279 there.
  struct Size {
    int width, height;
    const char* name;
  };
  for (const Size& s : {Size{210, 297, "A4"}, Size{216, 279, "Letter"}, Size{216, 356, "Legal"},
                        Size{148, 210, "148 x 210 mm"}}) {
    const Paper paper = paper_of_millimetres(s.width, s.height);
    EXPECT_EQ(paper.name, s.name);
    EXPECT_NEAR(paper.width, s.width * 72 / 25.4, 1.5) << s.name;
  }
  struct Margin {
    const char* text;
    std::optional<double> points;
  };
  const Margin margins[] = {
      {"6mm", 6 * 72 / 25.4},
      {"0.25in", 18},
      {" 18 pt ", 18},
      {"1cm", 72 / 2.54},
      {"0mm", 0},
      {"2in", 144},
      {"5", {}},
      {"3in", {}},
      {"-1mm", {}},
      {"wide", {}},
      {"mm", {}},
      {"6 furlongs", {}},
  };
  for (const Margin& m : margins) {
    std::string problem;
    const std::optional<double> margin = parse_margin(m.text, problem);
    ASSERT_EQ(margin.has_value(), m.points.has_value()) << m.text;
    if (m.points)
      EXPECT_NEAR(*margin, *m.points, 1e-9) << m.text;
    else
      EXPECT_NE(problem.find("RECORDIA_MARGIN"), std::string::npos) << m.text;
  }
}

// Sets environment variables for a test and puts them back after it.
class Environment {
 public:
  void set(const char* name, const std::string& value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value.empty())
      ::unsetenv(name);
    else
      ::setenv(name, value.c_str(), 1);
  }
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// The paper that paper_setting_from_environment chooses under the environment, found in a
// child process: glibc keeps for good what it allocates for a locale of LOCPATH, which a leak
// checker would count against the test. The paper's name, or "refused: " and the problem.
std::string paper_chosen_apart(const std::map<std::string, std::string>& variables) {
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    for (const auto& [name, value] : variables) {
      if (value.empty())
        ::unsetenv(name.c_str());
      else
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    std::string problem;
    std::string warning;
    const std::optional<PaperSetting> setting = paper_setting_from_environment(problem, &warning);
    const std::string answer = (setting ? setting->paper.name : "refused: " + problem) +
                               (warning.empty() ? "" : "; warning: " + warning);
    const ssize_t written = ::write(out[1], answer.data(), answer.size());
    ::_exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
  }
  ::close(out[1]);
  std::string answer;
  char buffer[256];
  ssize_t n;
  while ((n = ::read(out[0], buffer, sizeof buffer)) > 0)
    answer.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return answer;
}

TEST(Paper, TheSettingThenTheSystemThenTheLocaleThenLetter) {
  ScratchDir dir;
  write_file(dir.file("papersize"), "# the system's paper\nlegal\n");
  // Locales made for the test, where the system can make them.
  const bool locales =
      std::system(("localedef -i de_DE -f UTF-8 " + dir.file("de_DE.UTF-8") + " 2>/dev/null && " +
                   "localedef -i en_US -f UTF-8 " + dir.file("en_US.UTF-8") + " 2>/dev/null")
                      .c_str()) == 0;
  struct Case {
    const char* name;
    const char* recordia_paper;
    const char* papersize;
    const char* paperconf;  // the papersize file: "file" for the one above, "none" for none
    const char* locale;
    const char* paper;  // the paper chosen, or nothing when the setting is refused
  };
  const Case cases[] = {
      {"RECORDIA_PAPER first", "legal", "a4", "file", "de_DE.UTF-8", "Legal"},
      {"RECORDIA_PAPER in capitals", "A4", "", "none", "", "A4"},
      {"an unknown RECORDIA_PAPER is refused", "a5", "", "none", "", nullptr},
      {"PAPERSIZE", "", "a4", "file", "", "A4"},
      {"a PAPERSIZE that names no paper keeps the system's", "", "a4x", "file", "en_US.UTF-8",
       "Legal; warning: PAPERSIZE='a4x' names no paper; the system's paper legal is used"},
      {"a PAPERSIZE that names no paper, and no papersize file", "", "a4x", "none", "de_DE.UTF-8",
       "A4; warning: PAPERSIZE='a4x' names no paper; it is not used"},
      {"the papersize file", "", "", "file", "de_DE.UTF-8", "Legal"},
      {"the locale's paper when the system names none", "", "", "none", "de_DE.UTF-8", "A4"},
      {"a Letter locale", "", "", "none", "en_US.UTF-8", "Letter"},
      {"the C locale names no paper: Letter", "", "", "none", "C.UTF-8", "Letter"},
      {"a locale the system does not have: Letter", "", "", "none", "xx_XX.UTF-8", "Letter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string locale = c.locale;
    if (!locales && locale.find('_') != std::string::npos && locale != "xx_XX.UTF-8") continue;
    const std::string answer = paper_chosen_apart({
        {"RECORDIA_PAPER", c.recordia_paper},
        {"RECORDIA_MARGIN", ""},
        {"PAPERSIZE", c.papersize},
        {"PAPERCONF",
         std::string(c.paperconf) == "file" ? dir.file("papersize") : dir.file("no-papersize")},
        {"LOCPATH", dir.path},
        {"LC_ALL", c.locale},
        {"LC_PAPER", ""},
        {"LANG", ""},
    });
    EXPECT_EQ(answer, c.paper ? std::string(c.paper)
                              : "refused: RECORDIA_PAPER='a5' is not a paper: a4, letter or legal");
  }
  Environment env;
  env.set("RECORDIA_PAPER", "a4");
  env.set("RECORDIA_MARGIN", "1cm");
  std::string problem;
  EXPECT_NEAR(paper_setting_from_environment(problem)->margin, 72 / 2.54, 1e-9);
  // A system paper that only libpaper knows, with its size; a margin that leaves less than an
  // inch of it across is refused.
  env.set("RECORDIA_PAPER", "");
  env.set("PAPERSIZE", "a6");
  env.set("RECORDIA_MARGIN", "");
  const std::optional<PaperSetting> a6 = paper_setting_from_environment(problem);
  ASSERT_TRUE(a6) << problem;
  EXPECT_EQ(a6->paper.name, "a6");
  EXPECT_NEAR(a6->paper.width, 105 * 72 / 25.4, 1);
  env.set("RECORDIA_MARGIN", "2in");
  EXPECT_FALSE(paper_setting_from_environment(problem));
  EXPECT_NE(problem.find("leaves too little of a6"), std::string::npos) << problem;
  env.set("RECORDIA_MARGIN", "7");
  EXPECT_FALSE(paper_setting_from_environment(problem));
  EXPECT_NE(problem.find("give a number and its unit"), std::string::npos) << problem;
}

}  // namespace
}  // namespace recordia::testing
