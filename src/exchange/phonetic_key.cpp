#include "exchange/phonetic_key.h"

namespace recordia {

namespace {

// The Soundex digit of each letter A to Z; '0' for vowels and Y, '-' for H and W.
constexpr char kDigits[] = "01230120022455012623010202";

}  // namespace

std::uint32_t phonetic_key(std::string_view word) {
  char key[4] = {0, '0', '0', '0'};
  int length = 0;
  char last = 0;
  for (char c : word) {
    if (c < 'A' || c > 'Z') continue;
    char digit = kDigits[c - 'A'];
    if (c == 'H' || c == 'W') digit = '-';
    if (length == 0) {
      key[length++] = c;
      last = digit;
      continue;
    }
    if (digit == '-') continue;  // H and W do not separate letters of one group
    if (digit != '0' && digit != last) {
      key[length++] = digit;
      if (length == 4) break;
    }
    last = digit;
  }
  if (length == 0) return 0;
  return static_cast<std::uint32_t>(static_cast<unsigned char>(key[0])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(key[1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(key[2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(key[3]));
}

}  // namespace recordia
