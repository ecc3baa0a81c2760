// The error numbers a user can meet are explained alike in the man page (DIAGNOSTICS) and in
// the README's table: every number the code raises, either as a number of its own or through
// the errno tables of the files and the printer.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "platform/file_services.h"
#include "printers/printer_io.h"
#include "support/file_text.h"

namespace recordia {
namespace {

using recordia::testing::read_file_text;

const std::string kTop = RECORDIA_SOURCE_DATA_DIR "/..";

// The numbers that pattern's first group captures in text.
std::set<int> numbers_in(const std::string& text, const std::regex& pattern) {
  std::set<int> numbers;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
    numbers.insert(std::stoi((*it)[1].str()));
  return numbers;
}

// The text of the man page's DIAGNOSTICS section, or of the README's "Error numbers".
std::string section(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t start = text.find(from);
  if (start == std::string::npos) return {};
  return text.substr(start, text.find(to, start + from.size()) - start);
}

// The numbers raised in the sources: BasicError{N}, and BasicError{kName} with
// "constexpr int kName = N;" somewhere in the sources.
std::set<int> numbers_raised_by_name_or_number() {
  std::string sources;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kTop + "/src"))
    if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h")
      sources += read_file_text(entry.path());
  std::set<int> numbers = numbers_in(sources, std::regex(R"(BasicError\{(\d+)\})"));
  std::map<std::string, int> constants;
  const std::regex constant(R"(constexpr int (k\w+) = (\d+);)");
  for (std::sregex_iterator it(sources.begin(), sources.end(), constant), end; it != end; ++it)
    constants[(*it)[1].str()] = std::stoi((*it)[2].str());
  const std::regex named(R"(BasicError\{(k\w+)[^}]*\})");
  for (std::sregex_iterator it(sources.begin(), sources.end(), named), end; it != end; ++it)
    if (auto found = constants.find((*it)[1].str()); found != constants.end())
      numbers.insert(found->second);
  return numbers;
}

TEST(ErrorNumbersExplained, TheManPageAndTheReadmeExplainEveryNumberTheCodeRaises) {
  const std::string page =
      section(read_file_text(kTop + "/docs/recordia.1"), ".SH DIAGNOSTICS", ".SH ");
  const std::string readme =
      section(read_file_text(kTop + "/README.md"), "## Error numbers", "\n## ");
  ASSERT_FALSE(page.empty());
  ASSERT_FALSE(readme.empty());
  const std::set<int> in_page = numbers_in(page, std::regex(R"(\.TP\n\.B (\d+)\n)"));
  const std::set<int> in_readme = numbers_in(readme, std::regex(R"(\n\| (\d+) \|)"));
  EXPECT_EQ(in_page, in_readme);

  std::set<int> raised = numbers_raised_by_name_or_number();
  for (int err = 1; err < 134; ++err) {
    raised.insert(error_number_for_errno(err));
    raised.insert(open_error_number(err));
  }
  for (int number : raised) {
    SCOPED_TRACE(number);
    EXPECT_TRUE(in_page.contains(number)) << "not in the man page's DIAGNOSTICS";
    EXPECT_TRUE(in_readme.contains(number)) << "not in the README's error numbers";
  }
}

}  // namespace
}  // namespace recordia
