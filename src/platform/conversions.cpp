#include "platform/conversions.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace recordia {

std::string number_digits(double value) {
  // Narrowing comes first, so a value too small for single precision prints as 0, and so does
  // negative zero.
  float single = static_cast<float>(value);
  if (single == 0.0f) return "0";
  char buf[48];
  // Seven significant digits at most: 12345678 becomes 1.234568E+07, while 1234567 is written in
  // full.
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(single));
  std::string text = buf;
  // Leading zeros of a fraction are not written: 0.5 is .5 and -0.5 is -.5.
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  return text;
}

std::string number_form(double value) {
  std::string digits = number_digits(value);
  if (digits[0] == '-') return digits + " ";
  return " " + digits + " ";
}

double numeric_value(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool digits = false, point = false;
  while (i < text.size()) {
    char ch = text[i];
    if (ch >= '0' && ch <= '9') {
      digits = true;
      number += ch;
    } else if (ch == '.' && !point) {
      // A second point ends the number: "1.2.3" reads as 1.2.
      point = true;
      number += ch;
    } else {
      break;
    }
    ++i;
  }
  // A lone sign or point is not a number.
  if (!digits) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    // The marker is always written as "e", because strtod does not know D: "1.5D2" reads as 150.
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    bool exponent_digits = false;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      exponent += text[j++];
      exponent_digits = true;
    }
    // A marker without digits is dropped, so "12E" and "12E+" both read as 12.
    if (exponent_digits) number += exponent;
  }
  double result = std::strtod(number.c_str(), nullptr);
  // A number too large for a double, such as 1E999, gives 0 rather than infinity.
  if (!std::isfinite(result)) return 0;
  return result;
}

long whole_number(double value) {
  if (!std::isfinite(value)) return 0;
  // Clamped before the cast, since converting a value outside the range of long is undefined.
  if (value > 2e18) return static_cast<long>(2e18);
  if (value < -2e18) return static_cast<long>(-2e18);
  // The tie rule comes from the floating-point rounding mode, which is to even by default.
  return static_cast<long>(std::nearbyint(value));
}

char upper_char(char ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
  switch (c) {
    case 132:
      return static_cast<char>(142);
    case 148:
      return static_cast<char>(153);
    case 129:
      return static_cast<char>(154);
    case 130:
      return static_cast<char>(144);
    case 164:
      return static_cast<char>(165);
    case 134:
      return static_cast<char>(143);
    case 135:
      return static_cast<char>(128);
    default:
      return ch;
  }
}

std::string upper_case(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = upper_char(ch);
  return out;
}

std::string fit_field(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string trim_blanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string date_code(std::string_view mm_dd_yyyy) {
  // "03-15-1994" gives "94", then "03", then "15": 940315. A text shorter than 8 characters makes
  // substr throw std::out_of_range.
  std::string code(mm_dd_yyyy.substr(8, 2));
  code.append(mm_dd_yyyy.substr(0, 2));
  code.append(mm_dd_yyyy.substr(3, 2));
  return code;
}

}  // namespace recordia
