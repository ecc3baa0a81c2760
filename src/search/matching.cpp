#include "search/matching.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "shell/console/conversions.h"

namespace recordia {

bool field_holds_name(std::string_view upper_field, std::string_view name) {
  if (name.empty()) return true;
  if (name.size() > static_cast<std::size_t>(kFieldWidth)) return false;
  return upper_field.find(name) != std::string_view::npos;
}

bool some_field_holds_name(const RecordFields& upper_fields, std::string_view name) {
  for (const std::string& field : upper_fields)
    if (field_holds_name(field, name)) return true;
  return false;
}

bool record_holds_names(const RecordFields& upper_fields, const std::array<std::string, 4>& names) {
  if (!some_field_holds_name(upper_fields, names[0])) return false;
  for (std::size_t i = 1; i < names.size(); ++i)
    if (!names[i].empty() && !some_field_holds_name(upper_fields, names[i])) return false;
  return true;
}

bool field_begins_with(std::string_view upper_field, std::string_view name) {
  if (name.size() > static_cast<std::size_t>(kFieldWidth)) return false;
  return upper_field.substr(0, name.size()) == name;
}

bool record_begins_with(const RecordFields& upper_fields, int field, std::string_view name) {
  if (field >= 1 && field <= kFieldCount)
    return field_begins_with(upper_fields[static_cast<std::size_t>(field - 1)], name);
  for (const std::string& f : upper_fields)
    if (field_begins_with(f, name)) return true;
  return false;
}

bool is_empty_record(const RecordFields& fields) {
  for (const std::string& field : fields)
    if (field.find(kEmptyRecordMarker) == std::string::npos) return false;
  return true;
}

RecordFields upper_case_fields(const RecordFields& fields) {
  RecordFields upper;
  for (std::size_t i = 0; i < fields.size(); ++i) upper[i] = upper_case(fields[i]);
  return upper;
}

namespace {

// The seven code page 437 letters that have a capital, and their capitals.
constexpr unsigned char kSmallLetters[] = {132, 148, 129, 130, 164, 134, 135};
constexpr unsigned char kCapitalLetters[] = {142, 153, 154, 144, 165, 143, 128};

// Upper-cases a-z; written so that the compiler turns it into vector code. Returns the OR of
// all bytes, whose top bit tells whether any code page 437 letter may need a capital.
unsigned char upper_case_ascii(const unsigned char* in, unsigned char* out, std::size_t n) {
  unsigned char seen = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = in[i];
    seen |= c;
    out[i] = static_cast<unsigned char>(c - ((static_cast<unsigned char>(c - 'a') < 26) ? 32 : 0));
  }
  return seen;
}

void upper_case_high(unsigned char* out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = out[i];
    if (c < 128) continue;
    for (std::size_t k = 0; k < sizeof kSmallLetters; ++k)
      if (c == kSmallLetters[k]) out[i] = kCapitalLetters[k];
  }
}

}  // namespace

void upper_case_bytes(const char* in, char* out, std::size_t n) {
  constexpr std::size_t kStep = 4096;
  auto* src = reinterpret_cast<const unsigned char*>(in);
  auto* dst = reinterpret_cast<unsigned char*>(out);
  for (std::size_t at = 0; at < n; at += kStep) {
    const std::size_t len = n - at < kStep ? n - at : kStep;
    if (upper_case_ascii(src + at, dst + at, len) & 0x80) upper_case_high(dst + at, len);
  }
}

std::size_t find_inside_field(std::string_view records, std::string_view needle,
                              std::size_t from) {
  const std::size_t width = static_cast<std::size_t>(kFieldWidth);
  if (needle.empty() || needle.size() > width) return std::string_view::npos;
  while (from < records.size()) {
    const void* hit = ::memmem(records.data() + from, records.size() - from, needle.data(),
                               needle.size());
    if (hit == nullptr) return std::string_view::npos;
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - records.data());
    const std::size_t in_field = at % width;  // records are whole, so fields start at multiples of 50
    if (in_field + needle.size() <= width) return at;
    // Straddles a field boundary: look again from the next field.
    from = at - in_field + width;
  }
  return std::string_view::npos;
}

namespace {

// upper_char as a table, and for each capital the other byte that upper-cases to it (the
// capital itself when there is none).
struct FoldTables {
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> small{};
  FoldTables() {
    for (int c = 0; c < 256; ++c) {
      upper[static_cast<std::size_t>(c)] = static_cast<unsigned char>(upper_char(static_cast<char>(c)));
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

// True when the needle, upper-case, matches the bytes at p folded, and lies inside one field.
bool folded_hit(const unsigned char* base, std::size_t at, std::string_view needle,
                const FoldTables& t) {
  const std::size_t width = static_cast<std::size_t>(kFieldWidth);
  if (at % width + needle.size() > width) return false;
  for (std::size_t k = 0; k < needle.size(); ++k)
    if (t.upper[base[at + k]] != static_cast<unsigned char>(needle[k])) return false;
  return true;
}

}  // namespace

std::size_t find_inside_field_folded(std::string_view records, std::string_view needle,
                                     std::size_t from) {
  const std::size_t m = needle.size();
  if (m == 0 || m > static_cast<std::size_t>(kFieldWidth) || records.size() < m)
    return std::string_view::npos;
  if (upper_case(needle) != needle) return std::string_view::npos;
  const FoldTables& t = fold_tables();
  const auto* p = reinterpret_cast<const unsigned char*>(records.data());
  const std::size_t last_start = records.size() - m;  // the last position a hit may start at
  const unsigned char first = static_cast<unsigned char>(needle.front());
  const unsigned char last = static_cast<unsigned char>(needle.back());
  std::size_t i = from;
#if defined(__SSE2__)
  // Sixteen starting positions at a time: the first and the last byte of the needle, in
  // either letter case, pick the candidates; each candidate is then compared in full.
  const __m128i first_a = _mm_set1_epi8(static_cast<char>(first));
  const __m128i first_b = _mm_set1_epi8(static_cast<char>(t.small[first]));
  const __m128i last_a = _mm_set1_epi8(static_cast<char>(last));
  const __m128i last_b = _mm_set1_epi8(static_cast<char>(t.small[last]));
  for (; i + 16 <= last_start + 1; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + m - 1));
    const __m128i hit_a = _mm_or_si128(_mm_cmpeq_epi8(a, first_a), _mm_cmpeq_epi8(a, first_b));
    const __m128i hit_b = _mm_or_si128(_mm_cmpeq_epi8(b, last_a), _mm_cmpeq_epi8(b, last_b));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(hit_a, hit_b)));
    while (mask != 0) {
      const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(mask));
      if (folded_hit(p, at, needle, t)) return at;
      mask &= mask - 1;
    }
  }
#endif
  for (; i <= last_start; ++i)
    if (t.upper[p[i]] == first && folded_hit(p, i, needle, t)) return i;
  return std::string_view::npos;
}

}  // namespace recordia
