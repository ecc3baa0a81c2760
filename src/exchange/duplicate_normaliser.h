// The plain forms the duplicate finder compares: stored text (code page 437) folded to
// upper-case ASCII letters and digits between single blanks, with the words of names, streets,
// places and companies brought to one form each, so that "Jon Smith, 12 Main Street" and
// "JOHN SMITH, 12 Main St." become alike before any similarity is measured.
#pragma once

#include <string>
#include <string_view>

namespace recordia {

// The text in upper-case ASCII: the accented letters of code page 437 without their accents
// (a-umlaut gives A, sharp s gives SS, ae gives AE), every character that is not a letter or
// a digit a separator, and the words joined by single blanks. An apostrophe is left out
// (O'BRIEN gives OBRIEN).
std::string plain_text(std::string_view cp437);

// A street line in parts: the street's words in their one form (the street word of a
// compound, HAUPTSTRASSE, standing apart: HAUPT ST) and the house number (the first word that
// starts with a digit, with a letter that follows it alone: 12 A gives 12A).
struct StreetParts {
  std::string street;
  std::string house_number;
};
StreetParts street_parts(std::string_view cp437);

// A place in its one form: its words as place_word gives them.
std::string normal_place(std::string_view cp437);

// A postal code in its one form: the digits and letters of a code without a country prefix
// (D-80331 gives 80331), the four digits after a US ZIP code left off, and in a code that is
// mostly digits the letters a reader mistakes for digits read as digits (O as 0, I and L as
// 1, S as 5, B as 8). Empty when the text holds no code.
std::string normal_postcode(std::string_view cp437);

// A place field that holds the postal code too (CTY,ST,Z): the place and the code apart. The
// code is the last word of four or more characters that is mostly digits.
struct PlaceAndCode {
  std::string place;
  std::string postcode;
};
PlaceAndCode split_place_and_code(std::string_view cp437);

// A person's name: the family name (the separate family-name field when it is filled, else
// the words before a comma, else the last word with the particles before it, all joined into
// one word: VAN DER BERG gives VANDERBERG) and the given names (the words left, titles and
// suffixes dropped, each familiar form as its formal name).
struct PersonName {
  std::string family;
  std::string given;  // blank-separated
};
PersonName person_name(std::string_view name_field, std::string_view family_field);

// A company name without its legal form and filler words (ACME TOOLS INC gives ACME TOOLS).
std::string normal_company(std::string_view cp437);

// True when a name field holds a company rather than a person (it names a legal form).
bool looks_like_company(std::string_view cp437);

}  // namespace recordia
