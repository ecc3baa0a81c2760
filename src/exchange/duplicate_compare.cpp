#include "exchange/duplicate_compare.h"

#include <algorithm>
#include <cstdio>

#include "exchange/name_words.h"
#include "exchange/string_similarity.h"

namespace recordia {

namespace {

// Weights of the parts of an address in its similarity.
constexpr double kStreetWeight = 0.45;
constexpr double kPostcodeWeight = 0.30;
constexpr double kPlaceWeight = 0.25;
// Weights of the family and the given name in a person's name similarity.
constexpr double kFamilyWeight = 0.55;
constexpr double kGivenWeight = 0.45;

// A given name missing on one side: neither for nor against.
constexpr double kGivenUnknown = 0.85;
// An initial that agrees with the other record's given name.
constexpr double kInitialAgrees = 0.9;
// The shortest short form of a given name that begins the name itself.
constexpr std::size_t kShortestShortForm = 3;
// Two given names below this similarity are another person's (unless a typing error of an
// unknown name).
constexpr double kGivenTypo = 0.86;
// What is left of the address similarity when the house numbers differ, and when they differ
// as a typing error does (a digit left out or added, two exchanged, a letter added).
constexpr double kOtherHouse = 0.3;
constexpr double kHouseTypo = 0.85;
// The least name similarity of a duplicate whose house number is a typing error away.
constexpr double kLeastNameHouseTypo = 0.9;
// A postcode off by one transposition or one character.
constexpr double kPostcodeNear = 0.8;
// The address similarity of a record with a house number against one without.
constexpr double kHouseMissing = 0.95;
// Without an address to compare, a name alone says this much.
constexpr double kNameOnly = 0.8;
// The least name and address similarity of a duplicate, whatever the score.
constexpr double kLeastName = 0.78;
constexpr double kLeastAddress = 0.75;
// A household: the address and the family name this alike.
constexpr double kHouseholdAddress = 0.85;
constexpr double kHouseholdFamily = 0.92;

std::string_view first_word(std::string_view text) { return text.substr(0, text.find(' ')); }

// The digits of a word, in order.
std::string digits_of(std::string_view word) {
  std::string digits;
  for (char c : word)
    if (c >= '0' && c <= '9') digits += c;
  return digits;
}

// Jaro-Winkler of two names, but 0 when both hold numbers and the numbers differ (RESIDENT 12
// and RESIDENT 14 are two names, however alike they are spelt).
double name_likeness(std::string_view a, std::string_view b) {
  const std::string da = digits_of(a), db = digits_of(b);
  if (!da.empty() && !db.empty() && da != db) return 0.0;
  return jaro_winkler(a, b);
}

// The similarity of two given names (their first words).
double given_similarity(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) return kGivenUnknown;
  a = formal_given_name(first_word(a));
  b = formal_given_name(first_word(b));
  if (a == b) return 1.0;
  if (a.size() == 1 || b.size() == 1) {
    // An initial agrees with a name or with a familiar form of it (B. for ROBERT, BOB).
    if (b.size() == 1) std::swap(a, b);
    const char initial = a[0];
    return initial == b[0] ||
                   any_familiar_form(b, [initial](std::string_view f) { return f[0] == initial; })
               ? kInitialAgrees
               : 0.0;
  }
  // Two names both known and different are two people, however alike they are spelt.
  const bool both_known = is_known_given_name(a) && is_known_given_name(b);
  if (both_known) return 0.0;
  // A short form that begins the other name (PAT, PATRICIA).
  if (std::min(a.size(), b.size()) >= kShortestShortForm && (a.starts_with(b) || b.starts_with(a)))
    return kInitialAgrees;
  double jw = name_likeness(a, b);
  // A typing error in a familiar form (KAATE for KATE, that is KATHERINE).
  for (const auto& pair : {std::pair{a, b}, std::pair{b, a}}) {
    const std::string_view other = pair.second;
    any_familiar_form(pair.first, [&jw, other](std::string_view f) {
      jw = std::max(jw, name_likeness(f, other));
      return false;
    });
  }
  return jw >= kGivenTypo ? jw : jw * 0.5;
}

struct NameScores {
  double name = -1, family = -1, given = -1;
  bool swapped = false;
};

double person(double family, double given) {
  if (family < 0) return given;
  if (given < 0) return family;
  return kFamilyWeight * family + kGivenWeight * given;
}

NameScores person_similarity(const MatchParts& a, const MatchParts& b) {
  NameScores s;
  const bool families = !a.family.empty() && !b.family.empty();
  s.family = families ? name_likeness(a.family, b.family) : -1;
  s.given = (!a.given.empty() || !b.given.empty()) ? given_similarity(a.given, b.given) : -1;
  if (!families && s.given < 0) s.given = 0;  // one is a family name, the other a given one
  s.name = person(s.family, s.given);
  // First and last names swapped: a's family name is b's first given name and back.
  if (!a.given.empty() && !b.given.empty() && families) {
    const double family = name_likeness(first_word(a.given), b.family);
    const double given = given_similarity(a.family, b.given);
    const double swapped = person(family, given) * 0.98;
    if (swapped > s.name) {
      s = {swapped, family, given, true};
    }
  }
  return s;
}

// The similarity of the names: people when both have a person's name, else companies, else
// whatever each holds.
NameScores name_similarity(const MatchParts& a, const MatchParts& b, bool& company) {
  const bool a_person = !a.family.empty() || !a.given.empty();
  const bool b_person = !b.family.empty() || !b.given.empty();
  company = false;
  if (a_person && b_person) {
    NameScores s = person_similarity(a, b);
    // The same person at two companies is two records to keep.
    if (!a.company.empty() && !b.company.empty() && token_similarity(a.company, b.company) < 0.5)
      s.name *= 0.8;
    return s;
  }
  if (!a.company.empty() && !b.company.empty()) {
    company = true;
    NameScores s;
    s.name =
        std::max(token_similarity(a.company, b.company), squeezed_similarity(a.company, b.company));
    return s;
  }
  return {};
}

// True when house number b is a typing error away from a: a character left out or added,
// two neighbours exchanged, a letter for a digit; another digit in a digit's place is another
// house (12 and 14).
bool house_typo(std::string_view a, std::string_view b) {
  auto is_letter = [](char c) { return c < '0' || c > '9'; };
  if (a.size() == b.size()) {
    if (one_transposition(a, b)) return true;
    // A letter typed or read for a digit (1I9 and 139).
    if (!one_substitution(a, b)) return false;
    std::size_t i = 0;
    while (a[i] == b[i]) ++i;
    return is_letter(a[i]) != is_letter(b[i]);
  }
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() != a.size() + 1) return false;
  std::size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  return a.substr(i) == b.substr(i + 1);
}

double postcode_similarity(std::string_view a, std::string_view b) {
  if (a == b) return 1.0;
  return one_transposition(a, b) || one_substitution(a, b) ? kPostcodeNear : 0.0;
}

void address_similarity(const MatchParts& a, const MatchParts& b, PairScores& s) {
  double sum = 0, weight = 0;
  if (!a.street.empty() && !b.street.empty()) {
    s.street = static_cast<float>(
        std::max(token_similarity(a.street, b.street), squeezed_similarity(a.street, b.street)));
    sum += kStreetWeight * s.street;
    weight += kStreetWeight;
  }
  if (!a.postcode.empty() && !b.postcode.empty()) {
    s.postcode = static_cast<float>(postcode_similarity(a.postcode, b.postcode));
    sum += kPostcodeWeight * s.postcode;
    weight += kPostcodeWeight;
  }
  if (!a.place.empty() && !b.place.empty()) {
    s.place = static_cast<float>(token_similarity(a.place, b.place));
    sum += kPlaceWeight * s.place;
    weight += kPlaceWeight;
  }
  if (!a.house.empty() && !b.house.empty())
    s.house = a.house == b.house ? 1 : house_typo(a.house, b.house) ? 2 : 0;
  if (weight == 0) return;
  double address = sum / weight;
  if (s.house == 0)
    address *= kOtherHouse;
  else if (s.house == 2)
    address *= kHouseTypo;
  else if (a.house.empty() != b.house.empty())
    address *= kHouseMissing;
  s.address = static_cast<float>(address);
}

}  // namespace

PairVerdict compare_records(const MatchParts& a, const MatchParts& b, double threshold) {
  PairVerdict v;
  bool company = false;
  const NameScores names = name_similarity(a, b, company);
  v.scores.name = static_cast<float>(names.name);
  v.scores.family = static_cast<float>(names.family);
  v.scores.given = static_cast<float>(names.given);
  v.scores.swapped = names.swapped;
  v.scores.company = company;
  if (names.name < 0) return v;
  // Neither the same person nor one of a household: the address cannot change that.
  if (names.name < kLeastName && !(names.family >= kHouseholdFamily)) return v;
  address_similarity(a, b, v.scores);
  const double address = v.scores.address;
  const double score = address < 0 ? names.name * kNameOnly : (names.name + address) / 2;
  v.score = static_cast<float>(score);
  const double least_name = v.scores.house == 2 ? kLeastNameHouseTypo : kLeastName;
  if (score >= threshold && names.name >= least_name && address >= kLeastAddress) {
    v.kind = PairKind::duplicate;
  } else if (!company && address >= kHouseholdAddress && v.scores.house != 0 &&
             names.family >= kHouseholdFamily && !a.given.empty() && !b.given.empty()) {
    v.kind = PairKind::household;
  }
  return v;
}

std::string verdict_reason(const PairVerdict& v) {
  std::string text;
  auto add = [&text](const char* part, float similarity) {
    if (similarity < 0) return;
    if (!text.empty()) text += ", ";
    text += part;
    if (similarity < 0.995f) {
      char number[8];
      std::snprintf(number, sizeof number, " %.2f", static_cast<double>(similarity));
      text += number;
    }
  };
  const PairScores& s = v.scores;
  if (v.kind == PairKind::household) {
    add("family name", s.family);
    text += ", another given name";
  } else {
    add(s.company ? "company" : "name", s.name);
    if (s.swapped) text += " (first and last names swapped)";
  }
  add("street", s.street);
  if (s.house == 1) text += ", house number";
  if (s.house == 0) text += ", another house number";
  if (s.house == 2) text += ", house number but for a typing error";
  add("postcode", s.postcode);
  add("place", s.place);
  return text;
}

}  // namespace recordia
