#include "pdf/paper.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/system_paper.h"

namespace recordia {

namespace {

constexpr double kMillimetre = 72.0 / 25.4;

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return out;
}

// Strips spaces only, not tabs, and returns a view into the caller's text, which must outlive it.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The size in whole millimetres, as locales round it: Letter is 216 x 279.
bool same_millimetres(const Paper& paper, int width_mm, int height_mm) {
  return std::lround(paper.width / kMillimetre) == width_mm &&
         std::lround(paper.height / kMillimetre) == height_mm;
}

// An unset variable and an empty one both give "", so callers treat them alike.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

Paper letter_paper() { return {"Letter", 612, 792}; }
Paper a4_paper() { return {"A4", 210 * kMillimetre, 297 * kMillimetre}; }
Paper legal_paper() { return {"Legal", 612, 1008}; }

std::optional<Paper> paper_named(std::string_view name) {
  const std::string n = lower(trimmed(name));
  if (n == "a4") return a4_paper();
  if (n == "letter") return letter_paper();
  if (n == "legal") return legal_paper();
  return std::nullopt;
}

// Rounded sizes that match a known paper get its exact dimensions: 216 x 356 gives Legal at 612 x
// 1008 points, where direct conversion would make it about 612.3 x 1009.1. Other sizes are named
// by their millimetres, such as "148 x 210 mm".
Paper paper_of_millimetres(int width_mm, int height_mm) {
  for (const Paper& paper : {a4_paper(), letter_paper(), legal_paper()})
    if (same_millimetres(paper, width_mm, height_mm)) return paper;
  return {std::to_string(width_mm) + " x " + std::to_string(height_mm) + " mm",
          width_mm * kMillimetre, height_mm * kMillimetre};
}

std::optional<double> parse_margin(std::string_view text, std::string& problem) {
  const std::string_view t = trimmed(text);
  double number = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), number);
  const std::string unit = lower(trimmed(std::string_view(end, t.data() + t.size() - end)));
  double per_unit = 0;
  if (unit == "in")
    per_unit = 72;
  else if (unit == "mm")
    per_unit = kMillimetre;
  else if (unit == "cm")
    per_unit = 10 * kMillimetre;
  else if (unit == "pt")
    per_unit = 1;
  if (error != std::errc{} || per_unit == 0) {
    problem = "RECORDIA_MARGIN='" + std::string(text) +
              "' is not a margin: give a number and its unit, in, mm, cm or pt, for example 6mm";
    return std::nullopt;
  }
  const double margin = number * per_unit;
  if (!(margin >= 0 && margin <= kLargestMargin)) {
    problem = "RECORDIA_MARGIN='" + std::string(text) + "' is outside 0 to 2 in";
    return std::nullopt;
  }
  return margin;
}

std::optional<PaperSetting> paper_setting_from_environment(std::string& problem,
                                                           std::string* warning) {
  PaperSetting setting;
  if (const std::string name = environment("RECORDIA_PAPER"); !name.empty()) {
    const std::optional<Paper> paper = paper_named(name);
    if (!paper) {
      problem = "RECORDIA_PAPER='" + name + "' is not a paper: a4, letter or legal";
      return std::nullopt;
    }
    setting.paper = *paper;
  } else if (const std::optional<PaperSize> system = system_paper(warning)) {
    // The names of the three as this program writes them; any other as libpaper does.
    const std::optional<Paper> known = paper_named(system->name);
    setting.paper = known ? *known : Paper{system->name, system->width, system->height};
  } else if (const std::optional<PaperMillimetres> local = locale_paper()) {
    setting.paper = paper_of_millimetres(local->width, local->height);
  }
  if (const std::string margin = environment("RECORDIA_MARGIN"); !margin.empty()) {
    const std::optional<double> m = parse_margin(margin, problem);
    if (!m) return std::nullopt;
    // An inch of printable area at the least, across and down.
    if (2 * *m + 72 > std::min(setting.paper.width, setting.paper.height)) {
      problem = "RECORDIA_MARGIN='" + margin + "' leaves too little of " + setting.paper.name +
                " paper to print on";
      return std::nullopt;
    }
    setting.margin = *m;
  }
  return setting;
}

// The scale starts at 1 and only shrinks, and the smaller ratio wins so that both sides fit. On
// Letter with an 18 point margin the room is 576 x 756, so a 612 x 792 form gets min(0.941, 0.955)
// = 0.941.
FormPlacement place_form(const PaperSetting& setting, double form_width, double form_height) {
  FormPlacement place{setting.margin, setting.margin, 1};
  const double room_w = setting.paper.width - 2 * setting.margin;
  const double room_h = setting.paper.height - 2 * setting.margin;
  if (form_width > room_w) place.scale = room_w / form_width;
  if (form_height > room_h) place.scale = std::min(place.scale, room_h / form_height);
  return place;
}

}  // namespace recordia
