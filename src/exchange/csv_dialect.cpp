#include "exchange/csv_dialect.h"

#include <array>

#include "platform/cp437.h"

namespace recordia {

char separator_of_header_row(std::string_view text) {
  std::size_t start = text.find_first_not_of("\r\n");
  if (start == std::string_view::npos) return ',';
  int commas = 0, semicolons = 0, tabs = 0;
  bool quoted = false;
  for (std::size_t i = start; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == '"') {
      quoted = !quoted;  // a doubled quote toggles twice
      continue;
    }
    if (quoted) continue;
    if (ch == '\r' || ch == '\n') break;
    if (ch == ',')
      ++commas;
    else if (ch == ';')
      ++semicolons;
    else if (ch == '\t')
      ++tabs;
  }
  if (semicolons > commas && semicolons >= tabs) return ';';
  if (tabs > commas && tabs > semicolons) return '\t';
  return ',';
}

const char* encoding_name(TextEncoding encoding) {
  return encoding == TextEncoding::utf8 ? "UTF-8" : "Windows-1252";
}

std::optional<TextEncoding> encoding_named(std::string_view word) {
  std::string key;
  for (char ch : word)
    if (ch != '-' && ch != '_')
      key += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  if (key == "utf8") return TextEncoding::utf8;
  if (key == "windows1252" || key == "cp1252" || key == "latin1" || key == "iso88591")
    return TextEncoding::windows_1252;
  return std::nullopt;
}

bool is_valid_utf8(std::string_view bytes, std::size_t* bad_offset) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  auto fail = [&] {
    if (bad_offset) *bad_offset = i;
    return false;
  };
  while (i < n) {
    unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF)
      length = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return fail();
    }
    if (i + length > n) return fail();
    if (s[i + 1] < low || s[i + 1] > high) return fail();
    for (std::size_t k = 2; k < length; ++k)
      if (s[i + k] < 0x80 || s[i + k] > 0xBF) return fail();
    i += length;
  }
  return true;
}

TextEncoding detect_encoding(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  return is_valid_utf8(bytes) ? TextEncoding::utf8 : TextEncoding::windows_1252;
}

std::string windows_1252_to_utf8(std::string_view bytes) {
  // 0x80 to 0x9F; the rest of the upper half is Latin-1, the code point of the same number.
  static constexpr std::array<char16_t, 32> kHigh = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out += ch;
    } else {
      append_utf8(out,
                  b < 0xA0 ? static_cast<char32_t>(kHigh[b - 0x80]) : static_cast<char32_t>(b));
    }
  }
  return out;
}

}  // namespace recordia
