// The comparison of two records, field by field: how alike their names (or companies) and
// their addresses are, the score that says how likely they are the same person or company at
// the same address, and whether they are rather two people of one household.
//
// - Names: the family names and the first given names by Jaro-Winkler, familiar forms as
//   their formal names, an initial agreeing with a name, first and last names swapped; two
//   different known given names are two people (JOHN and JOAN), whatever their similarity.
// - Companies: token similarity without legal forms.
// - Streets: token similarity with the house number exact; postal codes exact or off by one
//   transposition or one character; places by token similarity.
// The score is the mean of the name and the address similarity; a pair is a duplicate when
// it reaches the threshold and neither half is far off, a household when the address and the
// family name agree but the given names are another person's.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/match_record.h"

namespace recordia {

// The threshold the score of a duplicate reaches unless --threshold says otherwise.
constexpr double kDefaultThreshold = 0.85;

enum class PairKind : std::uint8_t { different, duplicate, household };

// Similarities 0 to 1 of what both records hold; -1 where one of them lacks the part.
struct PairScores {
  float name = -1;  // person or company
  float family = -1;
  float given = -1;
  float street = -1;
  float place = -1;
  float postcode = -1;
  float address = -1;  // street, place and postcode together
  // 1 the same house number, 2 the same but for a typing error, 0 another, -1 one lacks it
  std::int8_t house = -1;
  bool swapped = false;  // first and last names swapped
  bool company = false;  // the names compared are companies
};

struct PairVerdict {
  PairKind kind = PairKind::different;
  float score = 0;
  PairScores scores;
};

// Compares two records; threshold: the least score of a duplicate.
PairVerdict compare_records(const MatchParts& a, const MatchParts& b,
                            double threshold = kDefaultThreshold);

// Why: the parts that agree and how closely, as "name 0.96, street 1.00, house number,
// postcode, place 0.93" (a part alike in full is named alone; a swapped name says so).
std::string verdict_reason(const PairVerdict& verdict);

}  // namespace recordia
