// String similarities for the duplicate finder, on normalised text (upper-case ASCII letters,
// digits and single blanks): Jaro-Winkler for names and places, a token measure for streets
// and company names, and the small edit tests that postcodes and house numbers need.
#pragma once

#include <string_view>

namespace recordia {

// The Jaro similarity of two texts, 0 (nothing in common) to 1 (equal); two empty texts
// are equal. Characters match within half the longer length less one, and half the
// matched characters that stand in another order count as transpositions.
double jaro(std::string_view a, std::string_view b);

// Jaro-Winkler: the Jaro similarity raised for a common prefix of up to 4 characters by
// 0.1 of what is missing for each, so that typing errors at the end of a name weigh less.
double jaro_winkler(std::string_view a, std::string_view b);

// The similarity of two texts of blank-separated tokens, 0 to 1: each token of one text is
// paired with the most similar token of the other (Jaro-Winkler), the best similarities
// averaged, both ways, and the lower of the two averages taken, so that an extra or a missing
// token lowers it. Tokens that are digits must be equal to count. Two empty texts give 1,
// one empty text 0.
double token_similarity(std::string_view a, std::string_view b);

// Jaro-Winkler of the two texts with their blanks left out, for words run together or split
// by a typing error (CHESTNU TDRIVE and CHESTNUT DRIVE).
double squeezed_similarity(std::string_view a, std::string_view b);

// True when b is a with two neighbouring characters exchanged (12345 and 12435).
bool one_transposition(std::string_view a, std::string_view b);

// True when a and b have the same length and differ in exactly one position.
bool one_substitution(std::string_view a, std::string_view b);

}  // namespace recordia
