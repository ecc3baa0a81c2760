// Code page 437, the character set of the screen model and of every stored text, and its
// Unicode forms: how a byte looks on a Unicode terminal, and which byte a typed Unicode
// character stands for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace recordia {

// The Unicode character that shows the byte as code page 437 draws it: the control glyphs
// of 1-31 and 127 (1 is U+263A, 16 is U+25BA, 127 is U+2302), box drawing, blocks, the
// letters and symbols of 128-254. Bytes 0 and 255 show as a blank (U+0020).
char32_t cp437_to_unicode(std::uint8_t byte);

// The byte whose glyph is the code point: the inverse of cp437_to_unicode for every byte
// from 1 to 254, U+00A0 (no-break space) for 255, and a few look-alike letters (Greek beta
// and mu, the Ohm and n-ary sum signs) for the byte showing them. Nothing for a code point
// code page 437 cannot show.
std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point);

// Appends the UTF-8 form of a code point (at most U+10FFFF) to out.
void append_utf8(std::string& out, char32_t code_point);

// A text of code page 437 bytes as UTF-8, byte by byte through cp437_to_unicode.
std::string cp437_to_utf8(std::string_view bytes);

// How a byte is drawn on a terminal whose character set is not UTF-8, where nothing above
// 127 may be written: the line, box and block characters (176-223) by letters of the VT100
// alternate character set (terminfo acsc: "q" a horizontal line, "l" a top left corner, "0" a
// solid block, ...), best first; every byte also by a printable ASCII look-alike, for the
// terminal that has none of those letters (a letter without its accent, '#' for a shade or
// block, '+' for a corner, '|' and '-' for lines; a blank for 0 and 255).
struct AsciiTerminalForm {
  std::string_view acs_letters;  // empty: drawn by the look-alike
  char look_alike;               // 32 to 126
};
AsciiTerminalForm cp437_ascii_form(std::uint8_t byte);

// A text of code page 437 bytes by their look-alikes: printable ASCII only.
std::string cp437_to_ascii(std::string_view bytes);

}  // namespace recordia
