#include "exchange/string_similarity.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace recordia {

namespace {

// Matched-character flags of texts of up to kShort characters live in bit masks; longer
// texts (a field holds at most 50, but callers may join fields) use a vector.
constexpr std::size_t kShort = 64;

template <typename Flags>
double jaro_with(std::string_view a, std::string_view b, Flags& a_matched, Flags& b_matched) {
  const std::size_t window = std::max<std::size_t>(std::max(a.size(), b.size()) / 2, 1) - 1;
  std::size_t matches = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::size_t from = i > window ? i - window : 0;
    const std::size_t to = std::min(b.size(), i + window + 1);
    for (std::size_t j = from; j < to; ++j) {
      if (b_matched.test(j) || a[i] != b[j]) continue;
      a_matched.set(i);
      b_matched.set(j);
      ++matches;
      break;
    }
  }
  if (matches == 0) return 0.0;
  std::size_t half_transpositions = 0;
  std::size_t j = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!a_matched.test(i)) continue;
    while (!b_matched.test(j)) ++j;
    if (a[i] != b[j]) ++half_transpositions;
    ++j;
  }
  const double m = static_cast<double>(matches);
  const double t = static_cast<double>(half_transpositions / 2);
  return (m / static_cast<double>(a.size()) + m / static_cast<double>(b.size()) + (m - t) / m) /
         3.0;
}

struct MaskFlags {
  std::uint64_t bits = 0;
  bool test(std::size_t i) const { return (bits >> i) & 1u; }
  void set(std::size_t i) { bits |= std::uint64_t{1} << i; }
};

struct VectorFlags {
  explicit VectorFlags(std::size_t n) : bits(n, false) {}
  std::vector<bool> bits;
  bool test(std::size_t i) const { return bits[i]; }
  void set(std::size_t i) { bits[i] = true; }
};

bool all_digits(std::string_view token) {
  return !token.empty() &&
         std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Up to kMaxTokens tokens of a text; the rest are joined into the last one.
constexpr std::size_t kMaxTokens = 12;
struct Tokens {
  std::array<std::string_view, kMaxTokens> items;
  std::size_t count = 0;
};

Tokens tokens_of(std::string_view text) {
  Tokens tokens;
  std::size_t start = 0;
  while (start < text.size()) {
    while (start < text.size() && text[start] == ' ') ++start;
    if (start >= text.size()) break;
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos || tokens.count + 1 == kMaxTokens) end = text.size();
    tokens.items[tokens.count++] = text.substr(start, end - start);
    start = end;
  }
  return tokens;
}

double token_pair(std::string_view a, std::string_view b) {
  if (all_digits(a) || all_digits(b)) return a == b ? 1.0 : 0.0;
  return jaro_winkler(a, b);
}

// The average over the tokens of a of the best similarity with a token of b.
double directed(const Tokens& a, const Tokens& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.count; ++i) {
    double best = 0;
    for (std::size_t j = 0; j < b.count && best < 1.0; ++j)
      best = std::max(best, token_pair(a.items[i], b.items[j]));
    sum += best;
  }
  return sum / static_cast<double>(a.count);
}

}  // namespace

double jaro(std::string_view a, std::string_view b) {
  if (a.empty() && b.empty()) return 1.0;
  if (a.empty() || b.empty()) return 0.0;
  if (a == b) return 1.0;
  if (a.size() <= kShort && b.size() <= kShort) {
    MaskFlags a_matched, b_matched;
    return jaro_with(a, b, a_matched, b_matched);
  }
  VectorFlags a_matched(a.size()), b_matched(b.size());
  return jaro_with(a, b, a_matched, b_matched);
}

double jaro_winkler(std::string_view a, std::string_view b) {
  const double j = jaro(a, b);
  std::size_t prefix = 0;
  while (prefix < 4 && prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) ++prefix;
  return j + static_cast<double>(prefix) * 0.1 * (1.0 - j);
}

double token_similarity(std::string_view a, std::string_view b) {
  const Tokens ta = tokens_of(a), tb = tokens_of(b);
  if (ta.count == 0 && tb.count == 0) return 1.0;
  if (ta.count == 0 || tb.count == 0) return 0.0;
  if (a == b) return 1.0;
  return std::min(directed(ta, tb), directed(tb, ta));
}

double squeezed_similarity(std::string_view a, std::string_view b) {
  char a_squeezed[kShort], b_squeezed[kShort];
  auto squeeze = [](std::string_view text, char* out) {
    std::size_t n = 0;
    for (char c : text)
      if (c != ' ' && n < kShort) out[n++] = c;
    return std::string_view(out, n);
  };
  return jaro_winkler(squeeze(a, a_squeezed), squeeze(b, b_squeezed));
}

bool one_transposition(std::string_view a, std::string_view b) {
  if (a.size() != b.size() || a.size() < 2) return false;
  std::size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  if (i + 1 >= a.size()) return false;
  return a[i] == b[i + 1] && a[i + 1] == b[i] && a.substr(i + 2) == b.substr(i + 2);
}

bool one_substitution(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  int differences = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && ++differences > 1) return false;
  return differences == 1;
}

}  // namespace recordia
