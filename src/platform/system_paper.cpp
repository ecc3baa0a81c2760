#include "platform/system_paper.h"

#include <langinfo.h>
#include <locale.h>
#include <paper.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace recordia {

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// libpaper keeps its table between paperinit() and paperdone().
struct PaperLibrary {
  PaperLibrary() { paperinit(); }
  ~PaperLibrary() { paperdone(); }
};

// The first name in the papersize file, as libpaper reads it; empty when there is none.
std::string papersize_file_name() {
  const char* file = systempapersizefile();
  if (!file) return {};
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    const std::size_t end = line.find_first_of(" \t#", first);
    return line.substr(first, end == std::string::npos ? std::string::npos : end - first);
  }
  return {};
}

std::optional<PaperSize> size_of(const std::string& name) {
  const struct paper* info = paperinfo(name.c_str());
  if (!info) return std::nullopt;
  return PaperSize{papername(info), paperpswidth(info), paperpsheight(info)};
}

}  // namespace

std::optional<PaperSize> system_paper(std::string* warning) {
  PaperLibrary library;
  const std::string variable = environment("PAPERSIZE");
  if (!variable.empty() && !size_of(variable)) {
    // A mistyped PAPERSIZE would give libpaper's built-in default, which is not the
    // system's paper: the papersize file's is kept.
    const std::string name = papersize_file_name();
    std::optional<PaperSize> size = name.empty() ? std::nullopt : size_of(name);
    if (warning)
      *warning =
          "PAPERSIZE='" + variable + "' names no paper; " +
          (size ? "the system's paper " + size->name + " is used" : std::string("it is not used"));
    return size;
  }
  // systempapername() falls back on a built-in default when nothing is set, which is not the
  // system's choice: look first whether either source holds something.
  if (variable.empty()) {
    const char* file = systempapersizefile();
    if (!file || ::access(file, R_OK) != 0) return std::nullopt;
  }
  char* name = systempapername();
  if (!name) return std::nullopt;
  const struct paper* info = paperinfo(name);
  std::optional<PaperSize> size;
  if (info) size = PaperSize{papername(info), paperpswidth(info), paperpsheight(info)};
  std::free(name);
  return size;
}

std::optional<PaperMillimetres> locale_paper() {
  std::string name = environment("LC_ALL");
  if (name.empty()) name = environment("LC_PAPER");
  if (name.empty()) name = environment("LANG");
  const std::string_view n = name;
  if (n.empty() || n == "C" || n == "POSIX" || n.starts_with("C.")) return std::nullopt;
  const locale_t locale = ::newlocale(LC_PAPER_MASK, name.c_str(), static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return std::nullopt;
  // glibc gives these two as numbers in the place of the text.
  const auto number = [&](nl_item item) {
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(::nl_langinfo_l(item, locale)));
  };
  const PaperMillimetres paper{number(_NL_PAPER_WIDTH), number(_NL_PAPER_HEIGHT)};
  ::freelocale(locale);
  if (paper.width <= 0 || paper.height <= 0) return std::nullopt;
  return paper;
}

}  // namespace recordia
