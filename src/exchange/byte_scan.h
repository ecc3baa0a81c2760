// Tests of eight bytes at a time, for the loops that scan exchanged text and records: a word
// of eight bytes is tested at once for the bytes that end a plain run, and only a word that
// holds one is looked at byte by byte.
#pragma once

#include <cstdint>
#include <cstring>

namespace recordia::byte_scan {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// The eight bytes at p (any alignment).
inline std::uint64_t load(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Masks with the high bit set in the byte of the word that is the first one (the lowest
// address) to be the byte b, or to be below n (n at most 128), or not printable ASCII (32 to
// 126); bits above the first may be set wrongly, so only the lowest one counts. 0: none.
inline std::uint64_t byte_mask(std::uint64_t word, unsigned char b) {
  std::uint64_t v = word ^ (kOnes * b);
  return (v - kOnes) & ~v & kHighBits;
}
inline std::uint64_t below_mask(std::uint64_t word, unsigned char n) {
  return (word - kOnes * n) & ~word & kHighBits;
}
inline std::uint64_t not_printable_mask(std::uint64_t word) {
  return (word & kHighBits) | below_mask(word, 0x20) | byte_mask(word, 0x7F);
}

// The offset (0 to 7) of the byte a non-zero mask marks first.
inline unsigned first_marked(std::uint64_t mask) {
  return static_cast<unsigned>(__builtin_ctzll(mask)) / 8;
}

}  // namespace recordia::byte_scan
