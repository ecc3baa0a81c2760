#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace recordia {

namespace {

// Glyphs of the bytes 0-31 and 128-255 (127 is U+2302, 32-126 are ASCII). Bytes 0 and 255
// are drawn as blanks.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0-7
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8-15
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16-23
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 24-31
};

constexpr std::array<char32_t, 128> kHighGlyphs = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x0020,  // 248
};

// Code points typed for a byte that are not its glyph: 255 (shown blank) and look-alikes.
constexpr std::array<std::pair<char32_t, std::uint8_t>, 8> kExtraInputs = {{
    {0x00A0, 255},  // no-break space
    {0x03B2, 225},  // Greek beta for sharp s
    {0x03BC, 230},  // Greek mu for micro sign
    {0x2126, 234},  // Ohm sign for Omega
    {0x2211, 228},  // n-ary sum for Sigma
    {0x03D5, 237},  // phi symbol
    {0x2205, 237},  // empty set
    {0x2208, 238},  // element of for epsilon
}};

// Every (code point, byte) pair that input accepts, sorted by code point.
struct InputEntry {
  char32_t code_point;
  std::uint8_t byte;
};

std::vector<InputEntry> build_input_table() {
  std::vector<InputEntry> table;
  for (int b = 1; b < 255; ++b) {
    auto byte = static_cast<std::uint8_t>(b);
    table.push_back({cp437_to_unicode(byte), byte});
  }
  for (const auto& [code_point, byte] : kExtraInputs) table.push_back({code_point, byte});
  std::sort(table.begin(), table.end(),
            [](const InputEntry& a, const InputEntry& b) { return a.code_point < b.code_point; });
  return table;
}

// ASCII look-alikes of the bytes 0-31 (control glyphs) and 128-255.
constexpr std::string_view kLowLookAlikes = " oo****.#o#oodd*><|!PS-|^v><L-^v";
constexpr std::string_view kHighLookAlikes =
    "CueaaaaceeeiiiAA"  // 128 Ç ü é â ä à å ç ê ë è ï î ì Ä Å
    "EaAooouuyOUcLYPf"  // 144 É æ Æ ô ö ò û ù ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    "aiounNao?--%%!<>"  // 160 á í ó ú ñ Ñ ª º ¿ ⌐ ¬ ½ ¼ ¡ « »
    "###|++++++|+++++"  // 176 shades, single and double verticals and their joints
    "++++-++++++++=++"  // 192 corners, tees, the single and double horizontals
    "+++++++++++#_##-"  // 208 corners, tees, the blocks: full, lower, left, right, upper
    "aBGpSsutFOOd8fen"  // 224 α ß Γ π Σ σ µ τ Φ Θ Ω δ ∞ φ ε ∩
    "=+><()/~o..vn2# ";  // 240 ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈ ° ∙ · √ ⁿ ² ■ and 255 shown blank
static_assert(kLowLookAlikes.size() == 32 && kHighLookAlikes.size() == 128);

// The alternate character set letters of the bytes 176-223 (shades, lines, boxes, blocks):
// a double line is drawn as the single line, a half block as the scan line at its edge.
constexpr std::string_view kAcsLetters[48] = {
    "ha", "a", "a", "x", "u", "u", "u", "k", "k", "u", "x", "k",  "j", "j",  "j",  "k",  // 176
    "m",  "v", "w", "t", "q", "n", "t", "t", "m", "l", "v", "w",  "t", "q",  "n",  "v",  // 192
    "v",  "w", "w", "m", "m", "l", "l", "n", "n", "j", "l", "0a", "s", "0a", "0a", "o",  // 208
};

}  // namespace

AsciiTerminalForm cp437_ascii_form(std::uint8_t byte) {
  if (byte < 32) return {{}, kLowLookAlikes[byte]};
  if (byte == 127) return {{}, '^'};  // the house glyph
  if (byte < 128) return {{}, static_cast<char>(byte)};
  const std::string_view acs =
      byte >= 176 && byte <= 223 ? kAcsLetters[byte - 176] : std::string_view();
  return {acs, kHighLookAlikes[byte - 128]};
}

std::string cp437_to_ascii(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) out += cp437_ascii_form(static_cast<std::uint8_t>(ch)).look_alike;
  return out;
}

char32_t cp437_to_unicode(std::uint8_t byte) {
  if (byte < 32) return kLowGlyphs[byte];
  if (byte == 127) return 0x2302;
  if (byte < 127) return byte;
  return kHighGlyphs[byte - 128];
}

std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point) {
  static const std::vector<InputEntry> table = build_input_table();
  auto it = std::lower_bound(
      table.begin(), table.end(), code_point,
      [](const InputEntry& entry, char32_t value) { return entry.code_point < value; });
  if (it == table.end() || it->code_point != code_point) return std::nullopt;
  return it->byte;
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string cp437_to_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 3);
  for (char ch : bytes) append_utf8(out, cp437_to_unicode(static_cast<std::uint8_t>(ch)));
  return out;
}

}  // namespace recordia
