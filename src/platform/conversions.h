// Conversions between texts and numbers shared by every screen, file and printout.
// Texts are code page 437 bytes.
#pragma once

#include <string>
#include <string_view>

namespace recordia {

// The shortest decimal form of a single-precision value with at most 7 significant digits,
// no blanks: 53, -3, 2.5, .5, 1E+07.
std::string number_digits(double value);

// The number form of screen and printer: a sign position (blank or "-"), the digits and one
// trailing blank: 53 gives " 53 ", -3 gives "-3 ".
std::string number_form(double value);

// The numeric value of a text: leading blanks, tabs and line feeds skipped, then an optional
// sign, digits with at most one decimal point and an optional exponent (E or D, either case);
// reading stops at the first character that does not fit; no number gives 0.
double numeric_value(std::string_view text);

// The nearest whole number, a half going to the even neighbour (2.5 gives 2, 3.5 gives 4).
long whole_number(double value);

// Upper case: a-z and the code page 437 letters 132 148 129 130 164 134 135 become
// A-Z and 142 153 154 144 165 143 128; every other byte stays.
char upper_char(char ch);
std::string upper_case(std::string_view text);

// Fixed-width field assignment: the text cut to width or filled on the right with blanks.
std::string fit_field(std::string_view text, std::size_t width);

// The text without leading and trailing blanks.
std::string trim_blanks(std::string_view text);

// The YYMMDD form (the today code, which date flags and the sort date use) of a date written
// MM-DD-YYYY. Needs the ten characters of that form.
std::string date_code(std::string_view mm_dd_yyyy);

}  // namespace recordia
