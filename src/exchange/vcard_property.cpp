#include "exchange/vcard_property.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <climits>

namespace recordia {

namespace {

std::string upper_ascii(std::string_view text) {
  std::string out(text);
  for (char& ch : out)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return out;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The pieces of a text between the separators that stand outside double quotes.
std::vector<std::string_view> split_outside_quotes(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    if (text[i] == separator && !quoted) {
      pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

std::string_view unquote(std::string_view text) {
  text = trim(text);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    text = text.substr(1, text.size() - 2);
  return text;
}

// The position of the ':' that ends the name and parameters, or npos.
std::size_t head_end(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ':' && !quoted) return i;
  }
  return std::string_view::npos;
}

int hex_digit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

std::string decode_quoted_printable(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '=') {
      out += text[i];
      continue;
    }
    if (i + 2 < text.size() && hex_digit(text[i + 1]) >= 0 && hex_digit(text[i + 2]) >= 0) {
      out += static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2]));
      i += 2;
    } else if (i + 1 == text.size()) {
      // A soft line break left at the very end.
    } else {
      out += '=';
    }
  }
  return out;
}

// The text converted from a character set to UTF-8; false when the set is not known.
bool to_utf8(const std::string& charset, std::string& text) {
  if (charset.empty() || charset == "UTF-8" || charset == "UTF8") return true;
  if (text.size() > static_cast<std::size_t>(INT_MAX / 4)) return false;
  UErrorCode error = U_ZERO_ERROR;
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t needed =
      ucnv_convert("UTF-8", charset.c_str(), nullptr, 0, text.data(), length, &error);
  if (error != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(error)) return false;
  std::string out(static_cast<std::size_t>(needed), '\0');
  error = U_ZERO_ERROR;
  ucnv_convert("UTF-8", charset.c_str(), out.data(), needed, text.data(), length, &error);
  if (U_FAILURE(error) && error != U_STRING_NOT_TERMINATED_WARNING) return false;
  text = std::move(out);
  return true;
}

// Line breaks (13 10, 10 or 13) as ", ".
void append_one_line(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch != '\r' && ch != '\n') {
      out += ch;
      continue;
    }
    if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    out += ", ";
  }
}

}  // namespace

bool VcardProperty::has_type(std::string_view type) const {
  return std::find(types.begin(), types.end(), type) != types.end();
}

bool vcard_line_is_quoted_printable(std::string_view line) {
  std::size_t end = head_end(line);
  return end != std::string_view::npos &&
         upper_ascii(line.substr(0, end)).find("QUOTED-PRINTABLE") != std::string::npos;
}

bool parse_vcard_property(std::string_view line, VcardProperty& p) {
  p = VcardProperty{};
  std::size_t end = head_end(line);
  if (end == std::string_view::npos) return false;
  p.raw_value = std::string(line.substr(end + 1));
  std::vector<std::string_view> head = split_outside_quotes(line.substr(0, end), ';');
  std::string_view name = trim(head[0]);
  if (std::size_t dot = name.rfind('.'); dot != std::string_view::npos) name.remove_prefix(dot + 1);
  p.name = upper_ascii(name);
  for (std::size_t k = 1; k < head.size(); ++k) {
    std::string_view param = trim(head[k]);
    std::size_t equals = param.find('=');
    if (equals == std::string_view::npos) {
      std::string bare = upper_ascii(param);
      if (bare == "QUOTED-PRINTABLE") p.quoted_printable = true;
      if (bare == "PREF") p.preference = p.preference == 0 ? 1 : p.preference;
      p.types.push_back(std::move(bare));
      continue;
    }
    std::string key = upper_ascii(trim(param.substr(0, equals)));
    std::string_view values = param.substr(equals + 1);
    if (key == "TYPE") {
      for (std::string_view v : split_outside_quotes(values, ',')) {
        for (std::string_view piece : split_outside_quotes(unquote(v), ',')) {
          std::string type = upper_ascii(trim(piece));
          if (type == "PREF") p.preference = p.preference == 0 ? 1 : p.preference;
          p.types.push_back(std::move(type));
        }
      }
    } else if (key == "PREF") {
      int value = 0;
      for (char ch : unquote(values)) {
        if (ch < '0' || ch > '9') break;
        value = std::min(value * 10 + (ch - '0'), 1000);
      }
      p.preference = std::max(value, 1);
    } else if (key == "ENCODING") {
      if (upper_ascii(unquote(values)) == "QUOTED-PRINTABLE") p.quoted_printable = true;
    } else if (key == "CHARSET") {
      p.charset = upper_ascii(unquote(values));
    }
  }
  return true;
}

std::vector<std::string> vcard_components(const VcardProperty& p, bool& charset_known) {
  std::string text = p.quoted_printable ? decode_quoted_printable(p.raw_value) : p.raw_value;
  charset_known = to_utf8(p.charset, text);
  std::vector<std::string> components(1);
  std::string piece;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == '\\' && i + 1 < text.size()) {
      char next = text[++i];
      if (next == 'n' || next == 'N')
        piece += '\n';
      else if (next == ',' || next == ';' || next == '\\' || next == ':')
        piece += next;
      else
        piece += {'\\', next};
      continue;
    }
    if (ch == ';') {
      append_one_line(components.back(), piece);
      piece.clear();
      components.emplace_back();
      continue;
    }
    piece += ch;
  }
  append_one_line(components.back(), piece);
  return components;
}

}  // namespace recordia
