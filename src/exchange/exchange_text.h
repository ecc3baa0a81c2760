// Text exchanged with other programs (CSV and vCard files) is Unicode in UTF-8; stored text
// is code page 437 bytes. These are the conversions between the two for the data that goes
// out and comes in: byte for byte, so that what is exported reads back as the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace recordia {

// The text without a UTF-8 byte order mark at its start.
inline std::string_view without_byte_order_mark(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

// Appends the UTF-8 form of stored bytes: each byte as code page 437 shows it (the glyphs of
// 1-31 and 127 included), byte 255 as U+00A0 (no-break space), NUL as a blank (U+0020).
void append_cp437_as_utf8(std::string& out, std::string_view bytes);

// What to do with a character that code page 437 does not have.
enum class Unmappable {
  refuse,   // stop and report it
  nearest,  // put the nearest letter without accents (a transliteration), else "?"
};

// The outcome of a conversion to code page 437.
struct ToCp437 {
  enum class Status { ok, not_utf8, no_such_character };
  Status status = Status::ok;
  char32_t refused = 0;         // the character refused (no_such_character)
  int replaced = 0;             // characters replaced (Unmappable::nearest)
  char32_t first_replaced = 0;  // the first of them (U+FFFD for a byte that is not UTF-8)
};

// Appends the code page 437 bytes of a UTF-8 text to out: each character the byte whose glyph
// it is (U+00A0 gives 255), a double quote as an apostrophe (as typed text is stored, so no
// stored text holds one). With refuse, a byte sequence that is not UTF-8 or a character code
// page 437 lacks (line breaks and other control characters among them) ends the conversion
// with out holding the bytes converted before it; with nearest, each such character or byte
// is replaced and counted.
ToCp437 utf8_to_cp437(std::string_view utf8, std::string& out, Unmappable policy);

// The code page 437 bytes standing for a character it lacks: its transliteration without
// accents when every character of that is in code page 437 (a Polish l with stroke gives l,
// a ligature oe gives "oe"), else "?".
std::string nearest_cp437(char32_t code_point);

// U+XXXX for a code point, and the character itself in UTF-8 when it can be shown: for
// messages that name a character.
std::string describe_character(char32_t code_point);

}  // namespace recordia
