#include "search/folded_search.h"

#include <array>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#define RECORDIA_X86 1
#include <immintrin.h>
#endif

#include "data/record_layout.h"
#include "platform/conversions.h"
#include "search/matching.h"

namespace recordia {

namespace {

constexpr std::size_t kNotFound = std::string_view::npos;

// upper_char as a table, and for each capital the other byte that upper-cases to it (the
// capital itself when there is none).
struct FoldTables {
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> small{};
  FoldTables() {
    for (int c = 0; c < 256; ++c) {
      upper[static_cast<std::size_t>(c)] =
          static_cast<unsigned char>(upper_char(static_cast<char>(c)));
      small[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c);
    }
    for (int c = 0; c < 256; ++c) {
      const unsigned char u = upper[static_cast<std::size_t>(c)];
      if (u != c) small[u] = static_cast<unsigned char>(c);
    }
  }
};

const FoldTables& fold_tables() {
  static const FoldTables tables;
  return tables;
}

// One search, prepared: the records, the needle and its first and last byte in both cases.
// A hit may start at any position up to end - 1.
struct FoldedSearch {
  const unsigned char* p;
  std::string_view needle;
  std::size_t end;
  unsigned char first, first_small, last, last_small;
  const FoldTables& t;

  // True when the needle matches the records folded at position at, inside one field.
  bool hit(std::size_t at) const {
    const std::size_t width = static_cast<std::size_t>(kFieldWidth);
    if (at % width + needle.size() > width) return false;
    for (std::size_t k = 0; k < needle.size(); ++k)
      if (t.upper[p[at + k]] != static_cast<unsigned char>(needle[k])) return false;
    return true;
  }
  // Confirms the candidates of a mask whose bit j stands for position i + j, lowest first.
  template <typename Mask>
  std::size_t first_hit(std::size_t i, Mask mask) const {
    while (mask != 0) {
      const std::size_t at = i + static_cast<std::size_t>(__builtin_ctzll(mask));
      if (hit(at)) return at;
      mask &= mask - 1;
    }
    return kNotFound;
  }
};

// Positions i to end - 1, one at a time.
std::size_t scan_scalar(const FoldedSearch& s, std::size_t i) {
  for (; i < s.end; ++i)
    if (s.t.upper[s.p[i]] == s.first && s.hit(i)) return i;
  return kNotFound;
}

#if defined(RECORDIA_X86)

// Sixteen starting positions a turn while sixteen remain; i is left at the first position not
// yet examined. The first and the last byte of the needle, in either letter case, pick the
// candidates.
std::size_t scan_sse2(const FoldedSearch& s, std::size_t& i) {
  const std::size_t m = s.needle.size();
  const __m128i first_a = _mm_set1_epi8(static_cast<char>(s.first));
  const __m128i first_b = _mm_set1_epi8(static_cast<char>(s.first_small));
  const __m128i last_a = _mm_set1_epi8(static_cast<char>(s.last));
  const __m128i last_b = _mm_set1_epi8(static_cast<char>(s.last_small));
  for (; i + 16 <= s.end; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.p + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.p + i + m - 1));
    const __m128i hit_a = _mm_or_si128(_mm_cmpeq_epi8(a, first_a), _mm_cmpeq_epi8(a, first_b));
    const __m128i hit_b = _mm_or_si128(_mm_cmpeq_epi8(b, last_a), _mm_cmpeq_epi8(b, last_b));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(hit_a, hit_b)));
    if (mask != 0) {
      const std::size_t at = s.first_hit(i, mask);
      if (at != kNotFound) return at;
    }
  }
  return kNotFound;
}

// The AVX2 form of the candidate test for the 32 positions from at: bit j set when position
// at + j starts with the needle's first byte and ends with its last, in either letter case.
__attribute__((target("avx2"))) inline std::uint32_t avx2_candidates(const unsigned char* at,
                                                                     std::size_t m, __m256i first_a,
                                                                     __m256i first_b,
                                                                     __m256i last_a,
                                                                     __m256i last_b) {
  const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + m - 1));
  const __m256i hit_a =
      _mm256_or_si256(_mm256_cmpeq_epi8(a, first_a), _mm256_cmpeq_epi8(a, first_b));
  const __m256i hit_b = _mm256_or_si256(_mm256_cmpeq_epi8(b, last_a), _mm256_cmpeq_epi8(b, last_b));
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(hit_a, hit_b)));
}

// The same test on 32 positions per vector, two vectors (64 positions) a turn.
__attribute__((target("avx2"))) std::size_t scan_avx2(const FoldedSearch& s, std::size_t& i) {
  const std::size_t m = s.needle.size();
  const __m256i first_a = _mm256_set1_epi8(static_cast<char>(s.first));
  const __m256i first_b = _mm256_set1_epi8(static_cast<char>(s.first_small));
  const __m256i last_a = _mm256_set1_epi8(static_cast<char>(s.last));
  const __m256i last_b = _mm256_set1_epi8(static_cast<char>(s.last_small));
  for (; i + 64 <= s.end; i += 64) {
    const std::uint64_t low = avx2_candidates(s.p + i, m, first_a, first_b, last_a, last_b);
    const std::uint64_t high = avx2_candidates(s.p + i + 32, m, first_a, first_b, last_a, last_b);
    const std::uint64_t mask = low | high << 32;
    if (mask != 0) {
      const std::size_t at = s.first_hit(i, mask);
      if (at != kNotFound) return at;
    }
  }
  return kNotFound;
}

#endif

FoldedSearchPath detect_widest_path() {
#if defined(RECORDIA_X86)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return FoldedSearchPath::Avx2;
#if defined(__SSE2__)
  return FoldedSearchPath::Sse2;
#endif
#endif
  return FoldedSearchPath::Scalar;
}

bool is_own_upper_case(std::string_view text, const FoldTables& t) {
  for (char c : text)
    if (t.upper[static_cast<unsigned char>(c)] != static_cast<unsigned char>(c)) return false;
  return true;
}

}  // namespace

FoldedSearchPath widest_folded_search_path() {
  static const FoldedSearchPath widest = detect_widest_path();
  return widest;
}

std::vector<FoldedSearchPath> folded_search_paths() {
  std::vector<FoldedSearchPath> paths;
  for (FoldedSearchPath path :
       {FoldedSearchPath::Scalar, FoldedSearchPath::Sse2, FoldedSearchPath::Avx2})
    if (path <= widest_folded_search_path()) paths.push_back(path);
  return paths;
}

std::size_t find_inside_field_folded_on(FoldedSearchPath path, std::string_view records,
                                        std::string_view needle, std::size_t from) {
  const std::size_t m = needle.size();
  if (m == 0 || m > static_cast<std::size_t>(kFieldWidth) || records.size() < m) return kNotFound;
  const FoldTables& t = fold_tables();
  if (!is_own_upper_case(needle, t)) return kNotFound;
  const auto first = static_cast<unsigned char>(needle.front());
  const auto last = static_cast<unsigned char>(needle.back());
  const FoldedSearch s{reinterpret_cast<const unsigned char*>(records.data()),
                       needle,
                       records.size() - m + 1,
                       first,
                       t.small[first],
                       last,
                       t.small[last],
                       t};
  if (path > widest_folded_search_path()) path = widest_folded_search_path();
  std::size_t i = from;
#if defined(RECORDIA_X86)
  if (path == FoldedSearchPath::Avx2) {
    const std::size_t at = scan_avx2(s, i);
    if (at != kNotFound) return at;
  }
#if defined(__SSE2__)
  if (path >= FoldedSearchPath::Sse2) {
    const std::size_t at = scan_sse2(s, i);
    if (at != kNotFound) return at;
  }
#endif
#endif
  return scan_scalar(s, i);
}

std::size_t find_inside_field_folded(std::string_view records, std::string_view upper_needle,
                                     std::size_t from) {
  return find_inside_field_folded_on(widest_folded_search_path(), records, upper_needle, from);
}

}  // namespace recordia
