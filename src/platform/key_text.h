// Key texts: what reading the keyboard yields. Empty (no key), one character, or NUL followed
// by the scan code of an extended key.
#pragma once

#include <string>

namespace recordia {

namespace scan {
constexpr char kShiftTab = 15;
constexpr char kAltU = 22;
constexpr char kAltO = 24;
constexpr char kAltS = 31;
constexpr char kAltD = 32;
constexpr char kAltL = 38;
constexpr char kAltX = 45;
constexpr char kAltC = 46;
constexpr char kF1 = 59;
constexpr char kHome = 71;
constexpr char kUp = 72;
constexpr char kPgUp = 73;
constexpr char kLeft = 75;
constexpr char kRight = 77;
constexpr char kEnd = 79;
constexpr char kDown = 80;
constexpr char kPgDn = 81;
constexpr char kIns = 82;
constexpr char kDel = 83;
constexpr char kShiftF1 = 84;
constexpr char kCtrlEnd = 117;
}  // namespace scan

constexpr char kEnter = 13;
constexpr char kEsc = 27;
constexpr char kBackspace = 8;
constexpr char kTab = 9;

// The key text of an extended key with the given scan code.
inline std::string extended_key(char scan_code) { return std::string(1, '\0') + scan_code; }

inline bool is_extended(const std::string& key) { return key.size() == 2 && key[0] == '\0'; }

inline bool is_extended(const std::string& key, char scan_code) {
  return is_extended(key) && key[1] == scan_code;
}

}  // namespace recordia
