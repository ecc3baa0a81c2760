// A phonetic key of a name word for the duplicate finder's blocking: names that sound alike
// (SMITH and SMYTH, MEYER and MAIER) get the same key, so that a typing error in a name still
// puts two records into one block. The key is Soundex: the first letter and three digits for
// the consonant groups that follow it.
#pragma once

#include <cstdint>
#include <string_view>

namespace recordia {

// The Soundex key of an upper-case word packed in 32 bits (its four characters); 0 for a word
// without letters. Letters of the same group next to each other, or with only H or W between
// them, count once; vowels separate them.
std::uint32_t phonetic_key(std::string_view word);

}  // namespace recordia
