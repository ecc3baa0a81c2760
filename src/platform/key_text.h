// Key texts: what reading the keyboard yields. Empty (no key), one character, NUL followed by
// the scan code of an extended key, or one of the two texts of typed characters below.
#pragma once

#include <string>
#include <string_view>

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
// Not keys of a keyboard: the marks of the two key texts of typed characters below.
constexpr char kCodedCharacter = '\xF0';
constexpr char kUnicodeCharacter = '\xF1';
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

// Two key texts of three or more characters, NUL and a mark first, so that no command takes
// them for one of its keys: they only type text.
//
// A character typed by its code (Alt and three digits) that would otherwise act as a key:
// NUL, kCodedCharacter, the byte (1 to 31 or 127: the glyphs of the control codes, so 13 is
// a note and never Enter). Codes of printable characters arrive as those characters.
inline std::string coded_character(unsigned char byte) {
  return std::string(1, '\0') + scan::kCodedCharacter + static_cast<char>(byte);
}
inline bool is_coded_character(const std::string& key) {
  return key.size() == 3 && key[0] == '\0' && key[1] == scan::kCodedCharacter;
}

// A typed character that code page 437 lacks: NUL, kUnicodeCharacter, its UTF-8 bytes. What it
// types is decided above the keyboard, by the rule stored text follows.
inline std::string unicode_character(std::string_view utf8) {
  return std::string(1, '\0') + scan::kUnicodeCharacter + std::string(utf8);
}
inline bool is_unicode_character(const std::string& key) {
  return key.size() >= 3 && key[0] == '\0' && key[1] == scan::kUnicodeCharacter;
}

}  // namespace recordia
