#include "search/matching.h"

#include <array>
#include <cstring>

#include "platform/conversions.h"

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
  // The first name is tested even when empty; an empty name is held by every field, so it rejects
  // nothing.
  if (!some_field_holds_name(upper_fields, names[0])) return false;
  for (std::size_t i = 1; i < names.size(); ++i)
    if (!names[i].empty() && !some_field_holds_name(upper_fields, names[i])) return false;
  return true;
}

bool field_begins_with(std::string_view upper_field, std::string_view name) {
  if (name.size() > static_cast<std::size_t>(kFieldWidth)) return false;
  // substr stops at the end of the field, so a field shorter than the name compares unequal
  // instead of being read past its end.
  return upper_field.substr(0, name.size()) == name;
}

bool record_begins_with(const RecordFields& upper_fields, int field, std::string_view name) {
  // Any number outside the field range, not only 0, falls through to the test of every field.
  if (field >= 1 && field <= kFieldCount)
    return field_begins_with(upper_fields[static_cast<std::size_t>(field - 1)], name);
  for (const std::string& f : upper_fields)
    if (field_begins_with(f, name)) return true;
  return false;
}

// In a 50-byte field, 49 blanks in a row leave room for one other byte, and only at the first or
// last position.
bool is_empty_record(const RecordFields& fields) {
  for (const std::string& field : fields)
    if (field.find(kEmptyRecordMarker) == std::string::npos) return false;
  return true;
}

RecordFields upper_case_fields(const RecordFields& fields) {
  RecordFields upper;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    upper[i].resize(fields[i].size());
    upper_case_bytes(fields[i].data(), upper[i].data(), fields[i].size());
  }
  return upper;
}

namespace {

// The seven code page 437 letters that have a capital, and their capitals.
constexpr unsigned char kSmallLetters[] = {132, 148, 129, 130, 164, 134, 135};
// Paired by position with the small letters: 164, the fifth there, becomes 165, the fifth here.
constexpr unsigned char kCapitalLetters[] = {142, 153, 154, 144, 165, 143, 128};

// Upper-cases a-z; written so that the compiler turns it into vector code. Returns the OR of
// all bytes, whose top bit tells whether any code page 437 letter may need a capital.
unsigned char upper_case_ascii(const unsigned char* in, unsigned char* out, std::size_t n) {
  unsigned char seen = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = in[i];
    seen |= c;
    // The cast wraps bytes below 'a' to large values, so one comparison checks both ends: 'c'
    // gives 2 and loses 32, while 'A' gives 224 and stays.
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
    // The slower table pass runs only on blocks holding a byte of 128 or more. It reads the
    // output, where the first pass left such bytes unchanged.
    if (upper_case_ascii(src + at, dst + at, len) & 0x80) upper_case_high(dst + at, len);
  }
}

std::size_t find_inside_field(std::string_view records, std::string_view needle, std::size_t from) {
  const std::size_t width = static_cast<std::size_t>(kFieldWidth);
  if (needle.empty() || needle.size() > width) return std::string_view::npos;
  while (from < records.size()) {
    const void* hit =
        ::memmem(records.data() + from, records.size() - from, needle.data(), needle.size());
    if (hit == nullptr) return std::string_view::npos;
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - records.data());
    const std::size_t in_field =
        at % width;  // records are whole, so fields start at multiples of 50
    if (in_field + needle.size() <= width) return at;
    // Straddles a field boundary: look again from the next field.
    from = at - in_field + width;
  }
  return std::string_view::npos;
}

}  // namespace recordia
