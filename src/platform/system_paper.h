// The paper the system and the user's locale name: what the print system of the machine puts
// in its printers unless told otherwise.
#pragma once

#include <optional>
#include <string>

namespace recordia {

// A paper by its name and size in points (1/72 inch), portrait.
struct PaperSize {
  std::string name;
  double width = 0, height = 0;
};

// The system's paper through libpaper: the name in PAPERSIZE, else the first name in the
// papersize file (PAPERCONF, else /etc/papersize), with its size from libpaper's table.
// Nothing when neither is set, or the name is one libpaper does not know. A PAPERSIZE that
// names no paper libpaper knows is passed over for the papersize file, and *warning (when
// given) says so: "PAPERSIZE='a5x' names no paper; the system's paper a4 is used".
std::optional<PaperSize> system_paper(std::string* warning = nullptr);

// The paper of the user's locale (LC_PAPER, taken from LC_ALL, LC_PAPER or LANG), in whole
// millimetres as the locale gives them. Nothing for the C and POSIX locales, which name no
// country's paper, and for a locale the system does not have.
struct PaperMillimetres {
  int width = 0, height = 0;
};
std::optional<PaperMillimetres> locale_paper();

}  // namespace recordia
