#include "exchange/duplicate_normaliser.h"

#include <array>
#include <vector>

#include "exchange/name_words.h"

namespace recordia {

namespace {

// The letters of code page 437 bytes 128 to 168 without their accents; "" for a byte that
// is no letter (it separates words).
constexpr std::array<std::string_view, 41> kFoldedHigh = {
    "C", "U",  "E",  "A", "A", "A", "A", "C", "E", "E", "E", "I", "I", "I", "A", "A",  // 128-143
    "E", "AE", "AE", "O", "O", "O", "U", "U", "Y", "O", "U", "",  "",  "",  "",  "F",  // 144-159
    "A", "I",  "O",  "U", "N", "N", "A", "O", "",                                      // 160-168
};
constexpr unsigned char kSharpS = 225;  // also the Greek beta: in a name, sharp s

// The folded form of one byte: letters and digits in upper case, "" for a separator.
std::string_view folded(unsigned char c, char& scratch) {
  if (c >= 'a' && c <= 'z') {
    scratch = static_cast<char>(c - 'a' + 'A');
    return {&scratch, 1};
  }
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
    scratch = static_cast<char>(c);
    return {&scratch, 1};
  }
  if (c >= 128 && c < 128 + kFoldedHigh.size()) return kFoldedHigh[c - 128];
  if (c == kSharpS) return "SS";
  return {};
}

std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

void append_word(std::string& out, std::string_view word) {
  if (word.empty()) return;
  if (!out.empty()) out += ' ';
  out += word;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The suffixes of German compound street names and the street word each stands for.
constexpr std::pair<std::string_view, std::string_view> kCompoundSuffixes[] = {
    {"STRASSE", "ST"}, {"STR", "ST"}, {"PLATZ", "PL"}, {"ALLEE", "ALLEE"}, {"WEG", "WEG"},
};
constexpr std::size_t kShortestStem = 3;

// Appends a street word in its one form, a compound's stem and street word apart.
void append_street_word(std::string& out, std::string_view word) {
  const std::string_view one = street_word(word);
  if (one != word) return append_word(out, one);
  for (const auto& [suffix, form] : kCompoundSuffixes) {
    if (word.size() >= suffix.size() + kShortestStem && word.ends_with(suffix)) {
      append_word(out, word.substr(0, word.size() - suffix.size()));
      return append_word(out, form);
    }
  }
  append_word(out, word);
}

// The letters a reader of a printed code takes for digits, as those digits.
char as_digit(char c) {
  switch (c) {
    case 'O':
    case 'Q':
    case 'D':
      return '0';
    case 'I':
    case 'L':
      return '1';
    case 'Z':
      return '2';
    case 'S':
      return '5';
    case 'G':
      return '6';
    case 'B':
      return '8';
    default:
      return c;
  }
}

// The digits a reader of a printed name takes for letters, as those letters.
char as_letter(char c) {
  switch (c) {
    case '0':
      return 'O';
    case '1':
      return 'I';
    case '5':
      return 'S';
    case '8':
      return 'B';
    default:
      return c;
  }
}

int digit_count(std::string_view word) {
  int n = 0;
  for (char c : word) n += is_digit(c) ? 1 : 0;
  return n;
}

// A word of a name with a digit read as the letter it was taken for (J0HN); a word with more
// digits than one holds a number of its own and is left as it is.
std::string name_word(std::string_view word) {
  std::string out(word);
  if (digit_count(word) != 1 || word.size() < 3) return out;
  for (char& c : out) c = as_letter(c);
  return out;
}

constexpr std::size_t kShortestCode = 4;

// A code word in its one form, or "" when the word is no code (fewer than kShortestCode
// characters, or not mostly digits).
std::string code_word(std::string_view word) {
  if (word.size() < kShortestCode || digit_count(word) * 2 <= static_cast<int>(word.size()))
    return {};
  std::string code(word);
  for (char& c : code) c = as_digit(c);
  return code;
}

}  // namespace

std::string plain_text(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  bool separator = false;
  for (unsigned char c : cp437) {
    if (c == '\'') continue;
    char scratch = 0;
    const std::string_view letters = folded(c, scratch);
    if (letters.empty()) {
      separator = !out.empty();
      continue;
    }
    if (separator) out += ' ';
    separator = false;
    out += letters;
  }
  return out;
}

StreetParts street_parts(std::string_view cp437) {
  const std::string plain = plain_text(cp437);
  const std::vector<std::string_view> words = words_of(plain);
  StreetParts parts;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (parts.house_number.empty() && is_digit(word[0])) {
      // A number run together with the street's name (299LINDOW): the digits are the number.
      std::size_t digits = 0;
      while (digits < word.size() && is_digit(word[digits])) ++digits;
      if (word.size() - digits >= 3) {
        parts.house_number = word.substr(0, digits);
        append_street_word(parts.street, word.substr(digits));
        continue;
      }
      parts.house_number = word;
      if (i + 1 < words.size() && words[i + 1].size() == 1 && !is_digit(words[i + 1][0]) &&
          street_word(words[i + 1]) == words[i + 1])
        parts.house_number += words[++i];
      continue;
    }
    append_street_word(parts.street, word);
  }
  return parts;
}

std::string normal_place(std::string_view cp437) {
  const std::string plain = plain_text(cp437);
  std::string out;
  for (std::string_view word : words_of(plain)) append_word(out, place_word(word));
  return out;
}

std::string normal_postcode(std::string_view cp437) {
  const std::string plain = plain_text(cp437);
  std::vector<std::string_view> words = words_of(plain);
  // A country prefix before the code (D 80331, after the hyphen became a blank).
  if (words.size() >= 2 && words[0].size() <= 2 && digit_count(words[0]) == 0)
    words.erase(words.begin());
  if (words.empty()) return {};
  std::string code = code_word(words[0]);
  if (code.empty()) {
    // Not mostly digits: a code of letters and digits (a British one), kept as it is.
    for (std::string_view word : words) code += word;
    return code;
  }
  return code;  // the four digits of a ZIP+4 are the next word, left off
}

PlaceAndCode split_place_and_code(std::string_view cp437) {
  const std::string plain = plain_text(cp437);
  const std::vector<std::string_view> words = words_of(plain);
  PlaceAndCode parts;
  std::size_t code_at = words.size();
  for (std::size_t i = words.size(); i-- > 0;) {
    if (!code_word(words[i]).empty()) {
      code_at = i;
      break;
    }
  }
  // The four digits of a ZIP+4 after the code.
  if (code_at != words.size() && code_at > 0 && words[code_at].size() == 4 &&
      digit_count(words[code_at]) == 4 && code_word(words[code_at - 1]).size() == 5)
    --code_at;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i == code_at) {
      parts.postcode = code_word(words[i]);
      // ZIP+4: the four digits after the code belong to it.
      if (i + 1 < words.size() && words[i + 1].size() == 4 && digit_count(words[i + 1]) == 4) ++i;
      continue;
    }
    append_word(parts.place, place_word(words[i]));
  }
  return parts;
}

PersonName person_name(std::string_view name_field, std::string_view family_field) {
  PersonName name;
  std::vector<std::string> words;
  // The words before a comma are the family name ("SMITH, JOHN").
  std::size_t comma = name_field.find(',');
  std::string before_comma;
  if (comma != std::string_view::npos &&
      family_field.find_first_not_of(' ') == std::string_view::npos) {
    before_comma = plain_text(name_field.substr(0, comma));
    name_field = name_field.substr(comma + 1);
  }
  const std::string plain_name = plain_text(name_field);
  for (std::string_view word : words_of(plain_name))
    if (!is_name_title(word)) words.push_back(name_word(word));
  std::string family_words;
  if (family_field.find_first_not_of(' ') != std::string_view::npos) {
    family_words = plain_text(family_field);
  } else if (!before_comma.empty()) {
    family_words = before_comma;
  } else if (!words.empty()) {
    // The last word and the particles before it.
    std::size_t first = words.size() - 1;
    while (first > 1 && is_family_particle(words[first - 1])) --first;
    for (std::size_t i = first; i < words.size(); ++i) append_word(family_words, words[i]);
    words.resize(first);
  }
  for (std::string_view word : words_of(family_words))
    if (!is_name_title(word)) name.family += name_word(word);
  for (const std::string& word : words) {
    // A given name repeated from the family-name field is the family name itself.
    if (word == name.family) continue;
    append_word(name.given, formal_given_name(word));
  }
  return name;
}

std::string normal_company(std::string_view cp437) {
  const std::string plain = plain_text(cp437);
  std::string out;
  for (std::string_view word : words_of(plain))
    if (!is_company_filler(word)) append_word(out, word);
  return out.empty() ? plain : out;
}

bool looks_like_company(std::string_view cp437) {
  const std::string plain = plain_text(cp437);
  for (std::string_view word : words_of(plain))
    if (is_company_filler(word) && word != "AND" && word != "UND" && word != "THE") return true;
  return cp437.find('&') != std::string_view::npos;
}

}  // namespace recordia
