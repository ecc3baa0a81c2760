// The command line: options and modes from a table of modes, the words of the data file
// name, and the usage errors.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace recordia {
namespace {

// Fills the handler slot of the table; the tests here check which mode was chosen and do not run
// it.
int no_op(const std::vector<std::string>&) { return 0; }

// The program's own modes and two with words, shaped like the modes other commands add.
const CommandLineMode kTestModes[] = {
    {"help", 'h', 0, 0, "", "show this text and exit", no_op},
    {"version", 'V', 0, 0, "", "show the version and exit", no_op},
    {"pdf", '\0', 2, 2, "STREAM OUT.pdf", "render a printer stream as PDF", no_op},
    {"export", '\0', 1, 2, "NAME [FILE.csv]", "write the records as CSV", no_op},
    {"sheets", '\0', 0, 0, "", "list the label sheets", no_op},
    {"sheet-test", '\0', 2, 2, "SHEET OUT.pdf", "a test page of SHEET", no_op},
};

using Action = ParsedCommandLine::Action;

// One command line and its expected result. Members that do not apply to the action stay empty,
// and for a usage error only the action and the error text are compared.
struct Case {
  std::vector<std::string> argv;  // after the program name
  Action action;
  std::string mode;                // long name with kRunMode
  std::vector<std::string> words;  // with kRunProgram and kRunMode
  std::string error;               // with kUsageError
};

// Builds an argument vector as main receives it, with the program name in front. The pointers lead
// into storage, so they are taken only after the last word has been inserted: a later growth of
// the vector would move the strings.
ParsedCommandLine parse(std::vector<std::string> words) {
  std::vector<std::string> storage = {"recordia"};
  storage.insert(storage.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& word : storage) argv.push_back(word.data());
  // The closing null pointer that main's argv has too. It is not counted: {"--pdf", "a"} gives a
  // count of 3 and 4 pointers.
  argv.push_back(nullptr);
  return parse_command_line(kTestModes, static_cast<int>(storage.size()), argv.data());
}

TEST(CommandLineTest, OptionsModesAndWords) {
  const Case cases[] = {
      {{}, Action::kRunProgram, "", {}, ""},
      {{"clients"}, Action::kRunProgram, "", {"clients"}, ""},
      {{"my", "clients"}, Action::kRunProgram, "", {"my", "clients"}, ""},
      {{"--", "-odd"}, Action::kRunProgram, "", {"-odd"}, ""},
      {{"--", "--help"}, Action::kRunProgram, "", {"--help"}, ""},
      {{"--help"}, Action::kRunMode, "help", {}, ""},
      {{"-h"}, Action::kRunMode, "help", {}, ""},
      {{"--vers"}, Action::kRunMode, "version", {}, ""},  // a unique abbreviation
      {{"-V"}, Action::kRunMode, "version", {}, ""},
      {{"clients", "-V"},
       Action::kUsageError,
       "",
       {},
       "--version takes no words, but 'clients' follows"},
      {{"--pdf", "LPT1.PRN", "out.pdf"}, Action::kRunMode, "pdf", {"LPT1.PRN", "out.pdf"}, ""},
      {{"--pdf", "--", "-in", "out.pdf"}, Action::kRunMode, "pdf", {"-in", "out.pdf"}, ""},
      {{"--export", "DEMO"}, Action::kRunMode, "export", {"DEMO"}, ""},
      {{"--export", "DEMO", "d.csv"}, Action::kRunMode, "export", {"DEMO", "d.csv"}, ""},
      {{"--bogus"}, Action::kUsageError, "", {}, "unknown option '--bogus'"},
      {{"clients", "--bogus"}, Action::kUsageError, "", {}, "unknown option '--bogus'"},
      {{"--sheets"}, Action::kRunMode, "sheets", {}, ""},  // exact, though also a prefix
      {{"--sheet"},
       Action::kUsageError,
       "",
       {},
       "option '--sheet' is ambiguous: --sheets, --sheet-test"},
      {{"--s=1"},
       Action::kUsageError,
       "",
       {},
       "option '--s=1' is ambiguous: --sheets, --sheet-test"},
      {{"-x"}, Action::kUsageError, "", {}, "unknown option '-x'"},
      {{"--export", "-x"}, Action::kUsageError, "", {}, "unknown option '-x'"},
      {{"--export", "-LIST"}, Action::kUsageError, "", {}, "unknown option '-L'"},
      {{"--pdf=x"}, Action::kUsageError, "", {}, "option '--pdf' takes no argument"},
      {{"--he=x"}, Action::kUsageError, "", {}, "option '--help' takes no argument"},
      {{"-hx"}, Action::kUsageError, "", {}, "unknown option '-x'"},
      {{"--version=2"}, Action::kUsageError, "", {}, "option '--version' takes no argument"},
      {{"--help", "more"},
       Action::kUsageError,
       "",
       {},
       "--help takes no words, but 'more' follows"},
      {{"--pdf"}, Action::kUsageError, "", {}, "--pdf needs STREAM OUT.pdf"},
      {{"--pdf", "LPT1.PRN"}, Action::kUsageError, "", {}, "--pdf needs STREAM OUT.pdf"},
      {{"--pdf", "a", "b", "c"},
       Action::kUsageError,
       "",
       {},
       "--pdf takes STREAM OUT.pdf, but 'c' follows"},
      {{"--export"}, Action::kUsageError, "", {}, "--export needs NAME [FILE.csv]"},
      {{"--export", "a", "b", "c"},
       Action::kUsageError,
       "",
       {},
       "--export takes NAME [FILE.csv], but 'c' follows"},
      {{"--pdf", "a", "b", "--export"},
       Action::kUsageError,
       "",
       {},
       "--pdf and --export cannot be used together"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.argv));
    // Twice: getopt_long's state from the first parse must not leak into the second.
    for (int round = 0; round < 2; ++round) {
      ParsedCommandLine parsed = parse(c.argv);
      EXPECT_EQ(parsed.action, c.action);
      if (c.action == Action::kUsageError) {
        EXPECT_EQ(parsed.error, c.error);
        continue;
      }
      EXPECT_EQ(parsed.words, c.words);
      if (c.action == Action::kRunMode) {
        ASSERT_NE(parsed.mode, nullptr);
        EXPECT_EQ(std::string(parsed.mode->long_name), c.mode);
      }
    }
  }
}

// Settings are options with a value or a plain switch that belong to certain modes; they are kept
// apart from the words.
TEST(CommandLineTest, SettingsGoWithTheirModes) {
  ParsedCommandLine parsed = parse({"--export", "--format", "vcard", "DEMO", "d.txt"});
  ASSERT_EQ(parsed.action, Action::kRunMode);
  // "vcard" was taken as the value of --format, so it must not turn up among the words.
  EXPECT_EQ(parsed.words, (std::vector<std::string>{"DEMO", "d.txt"}));
  EXPECT_EQ(setting_value(parsed.settings, "format"), "vcard");
  // A setting that was not given yields no value, which differs from an empty one.
  EXPECT_EQ(setting_value(parsed.settings, "map"), std::nullopt);
  // The joined form with "=" works as well, and a setting may follow the words.
  EXPECT_EQ(setting_value(parse({"--export", "DEMO", "--format=csv"}).settings, "format"), "csv");
  // The first three rows give a setting without the mode it belongs to, one of them with no mode
  // at all; the last two leave out a needed value and give one to a switch.
  const struct {
    std::vector<std::string> argv;
    std::string error;
  } errors[] = {
      {{"--export", "--map", "x=1", "DEMO"}, "--map goes with --import"},
      {{"--dry-run"}, "--dry-run goes with --import"},
      {{"clients", "--encoding", "utf-8"}, "--encoding goes with --import"},
      {{"--export", "DEMO", "--format"}, "--format needs a value"},
      {{"--export", "DEMO", "--dry-run=yes"}, "option '--dry-run' takes no argument"},
  };
  for (const auto& e : errors) {
    ParsedCommandLine failed = parse(e.argv);
    EXPECT_EQ(failed.action, Action::kUsageError) << e.error;
    EXPECT_EQ(failed.error, e.error);
  }
}

int no_program(const std::string&) { return 0; }

TEST(CommandLineTest, AUsageErrorIsOneLineAndAPointerToHelp) {
  for (std::vector<std::string> args : {std::vector<std::string>{"recordia", "--bogus"},
                                        {"recordia", "--export"},
                                        {"recordia", "-x", "name"}}) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run_command_line(static_cast<int>(args.size()), argv.data(), no_program),
              kUsageErrorStatus);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(said.starts_with("recordia: ")) << said;
    EXPECT_TRUE(said.ends_with("\nTry 'recordia --help' for more information.\n")) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
  }
}

// Words are joined by one space, and no words give an empty tail.
TEST(CommandLineTest, TheWordsFormTheTailTypedAfterTheProgramName) {
  EXPECT_EQ(command_line_tail({}), "");
  EXPECT_EQ(command_line_tail({"clients"}), "clients");
  EXPECT_EQ(command_line_tail({"my", "clients"}), "my clients");
}

TEST(CommandLineTest, UsageListsEachModeOnOneLine) {
  const std::string usage = usage_text(kTestModes);
  // Each expected line ends in a newline, so a summary broken over two lines would not match.
  // Summaries start at index 33: "--sheet-test SHEET OUT.pdf" with its indent of 6 fills 32
  // characters, which leaves just one space before the summary.
  for (const char* line : {"  -h, --help                     show this text and exit\n",
                           "  -V, --version                  show the version and exit\n",
                           "      --pdf STREAM OUT.pdf       render a printer stream as PDF\n",
                           "      --export NAME [FILE.csv]   write the records as CSV\n",
                           "      --sheet-test SHEET OUT.pdf a test page of SHEET\n"})
    EXPECT_NE(usage.find(line), std::string::npos) << line << usage;
  // The program's own table: --help and --version, every summary in one column, every line
  // within 80 columns.
  const std::string own = usage_text(command_line_modes());
  EXPECT_NE(own.find("--help"), std::string::npos);
  EXPECT_NE(own.find("--version"), std::string::npos);
  std::istringstream lines(own);
  // getline drops the newline, so the size is the number of characters shown.
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 80u) << line;
    // Option lines start with two spaces and a short name, or with six spaces and a long name.
    // Other lines, such as headings, only have to keep the width.
    if (!line.starts_with("  -") && !line.starts_with("      --")) continue;
    // Guards the two index reads below: index 33 exists only from 34 characters on.
    ASSERT_GT(line.size(), 33u) << line;
    // A blank at index 32 and text at 33 put the summary in its column; an entry too long for its
    // space would fail here.
    EXPECT_TRUE(line[32] == ' ' && line[33] != ' ') << line;
  }
}

// Searches the page source for the names of the program's own modes, so a mode added to that table
// without an entry in the page fails here.
TEST(CommandLineTest, TheManPageDocumentsEveryMode) {
  std::ifstream in(RECORDIA_SOURCE_DATA_DIR "/../docs/recordia.1");
  std::ostringstream page;
  page << in.rdbuf();
  // A page that cannot be opened leaves the text empty; stopping here gives one clear failure in
  // place of one for each mode.
  ASSERT_FALSE(page.str().empty());
  for (const CommandLineMode& mode : command_line_modes()) {
    // In roff a minus sign is written \-.
    std::string name = "\\-\\-";
    // Hyphens inside a name are escaped as well: "sheet-test" is looked for as \-\-sheet\-test.
    for (const char* c = mode.long_name; *c != '\0'; ++c)
      name += *c == '-' ? std::string("\\-") : std::string(1, *c);
    EXPECT_NE(page.str().find(name), std::string::npos) << name;
    // A null character marks a mode that has no short name, so there is nothing to look for.
    if (mode.short_name != '\0') {
      EXPECT_NE(page.str().find(std::string("\\-") + mode.short_name), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace recordia
