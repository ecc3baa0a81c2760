#include "pdf/overprint_limit.h"

#include <functional>
#include <string_view>

namespace recordia {

namespace {

std::uint64_t hash_of(const TextRun& run) {
  std::uint64_t h = std::hash<std::string_view>{}(run.text);
  const auto mix = [&h](std::uint64_t value) {
    h ^= value + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  };
  mix(static_cast<std::uint64_t>(run.x));
  mix(static_cast<std::uint64_t>(run.y));
  mix(static_cast<std::uint64_t>(run.pitch));
  mix(static_cast<std::uint64_t>(run.colour));
  mix((run.double_width ? 1u : 0u) | (run.bold ? 2u : 0u) | (run.italic ? 4u : 0u) |
      (run.underline ? 8u : 0u));
  return h;
}

}  // namespace

bool OverprintLimit::admit(int page, const TextRun& run) {
  if (page != page_) {
    page_ = page;
    spent_ = 0;
    cut_ = false;
    drawn_.clear();
  }
  if (cut_) return false;
  // A run over one drawn already, exactly: it adds nothing to see. (Two different runs with
  // the same hash would lose one; at 64 bits that is not a case to draw for.)
  if (!drawn_.insert(hash_of(run)).second) return false;
  // The set costs the page too.
  const std::uint64_t cost = OverprintLimit::cost(run) + 32;
  if (spent_ + cost > kMostInkPerPage) {
    cut_ = true;
    ++pages_cut_;
    if (first_page_cut_ == 0) first_page_cut_ = page;
    drawn_.clear();
    return false;
  }
  spent_ += cost;
  return true;
}

}  // namespace recordia
