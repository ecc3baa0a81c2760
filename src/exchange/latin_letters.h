// The one rule by which text from other programs (CSV and vCard files, in UTF-8) becomes
// stored text (code page 437):
// - a text in the Latin script keeps every character code page 437 has, and any other letter
//   becomes its letter without accents (Dvořák becomes Dvorak, œ becomes oe);
// - a text that holds letters of another script (Greek, Cyrillic, Han, ...) that code page 437
//   lacks is transliterated as a whole to Latin letters without accents (Γιάννης becomes
//   Giannes), so that it never mixes code page 437's few Greek letters with question marks;
//   a text that code page 437 shows whole stays as it is (so stored text read back from an
//   export is the same);
// - only a character that has no Latin form at all becomes "?".
// A double quote is stored as an apostrophe, as typed text is; a tab as a blank.
#pragma once

#include <string>
#include <string_view>

namespace recordia {

// What the rule changed in one text.
struct LatinChanges {
  int changed = 0;  // characters written otherwise (transliterated or without accents)
  int unknown = 0;  // characters that became "?"
  char32_t first_unknown = 0;
};

// True when the text holds no letter of a script other than Latin.
bool is_latin_text(std::string_view utf8);

// Appends the code page 437 form of a UTF-8 text to out. A byte that is not UTF-8 counts as
// a character without a Latin form (U+FFFD).
LatinChanges append_latin_cp437(std::string_view utf8, std::string& out);

}  // namespace recordia
