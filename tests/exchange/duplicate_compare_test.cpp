// Pairs of records that must and must not be taken for one person or company at one address,
// each with the reason, in the layout MAIL-2 (NAME, COMPANY, ADDRESS, CITY,ST., ZIP CODE,
// LAST NM.).
#include "exchange/duplicate_compare.h"

#include <gtest/gtest.h>

#include "data/field_names.h"
#include "platform/conversions.h"

namespace recordia {
namespace {

using Fields = std::array<std::string, kFieldCount>;

std::string record(const Fields& fields) {
  std::string bytes;
  for (const std::string& f : fields) bytes += fit_field(f, kFieldWidth);
  return bytes;
}

DuplicateFields mail2() { return duplicate_fields_of(subset_captions(2, {})); }

PairVerdict verdict(const Fields& a, const Fields& b) {
  const MatchRecord ma = match_record(record(a), mail2());
  const MatchRecord mb = match_record(record(b), mail2());
  return compare_records(ma.parts(), mb.parts());
}

const Fields kJohn = {"John Smith", "", "12 Main Street", "Denver, CO", "80202", "Smith"};

TEST(DuplicateCompare, PairsThatAreOnePersonOrCompany) {
  const struct {
    const char* why;
    Fields other;
  } cases[] = {
      {"a familiar form and an abbreviated street",
       {"Jon Smith", "", "12 Main St", "Denver, CO", "80202", "Smith"}},
      {"a typing error in the family name",
       {"John Smiht", "", "12 Main Street", "Denver, CO", "80202", ""}},
      {"first and last names swapped",
       {"Smith John", "", "12 Main Street", "Denver, CO", "80202", ""}},
      {"family name first with a comma",
       {"SMITH, JOHN", "", "12 MAIN ST.", "DENVER CO", "80202", ""}},
      {"an initial", {"J. Smith", "", "12 Main St", "Denver, CO", "80202", "Smith"}},
      {"the postcode missing", {"John Smith", "", "12 Main Street", "Denver, CO", "", "Smith"}},
      {"the place missing", {"John Smith", "", "12 Main Street", "", "80202", "Smith"}},
      {"a transposed postcode",
       {"John Smith", "", "12 Main Street", "Denver, CO", "80220", "Smith"}},
      {"digits read for letters", {"J0hn Sm1th", "", "12 Main Street", "Denver, CO", "8O2O2", ""}},
      {"a title and the state spelt out",
       {"Mr. John Smith", "", "12 Main Street", "Denver, Colorado", "80202", "Smith"}},
  };
  for (const auto& c : cases) {
    const PairVerdict v = verdict(kJohn, c.other);
    EXPECT_EQ(v.kind, PairKind::duplicate)
        << c.why << ": score " << v.score << ", " << verdict_reason(v);
  }
  const Fields acme = {"",
                       "Acme Tools Inc.",
                       "Hauptstra\xE1"
                       "e 5",
                       "M\x81nchen",
                       "80331",
                       ""};
  const Fields acme_2 = {"", "ACME TOOLS", "Hauptstr. 5", "Muenchen", "D-80331", ""};
  EXPECT_EQ(verdict(acme, acme_2).kind, PairKind::duplicate)
      << verdict_reason(verdict(acme, acme_2));
}

TEST(DuplicateCompare, PairsThatAreNot) {
  const struct {
    const char* why;
    Fields other;
    PairKind kind;
  } cases[] = {
      {"another given name at the same address: a household",
       {"Jane Smith", "", "12 Main Street", "Denver, CO", "80202", "Smith"},
       PairKind::household},
      {"a known name spelt alike is another person: JOAN, not JOHN",
       {"Joan Smith", "", "12 Main St", "Denver, CO", "80202", "Smith"},
       PairKind::household},
      {"another house number",
       {"John Smith", "", "14 Main Street", "Denver, CO", "80202", "Smith"},
       PairKind::different},
      {"another street and postcode",
       {"John Smith", "", "3 Elm Road", "Boulder, CO", "80301", "Smith"},
       PairKind::different},
      {"another family name at the address",
       {"John Miller", "", "12 Main Street", "Denver, CO", "80202", "Miller"},
       PairKind::different},
      {"another postcode and place",
       {"John Smith", "", "12 Main Street", "Springfield, IL", "62701", "Smith"},
       PairKind::different},
  };
  for (const auto& c : cases) {
    const PairVerdict v = verdict(kJohn, c.other);
    EXPECT_EQ(v.kind, c.kind) << c.why << ": score " << v.score << ", " << verdict_reason(v);
  }
  // No name on one side: nothing says who it is.
  EXPECT_EQ(verdict(kJohn, {"", "", "12 Main Street", "Denver, CO", "80202", ""}).kind,
            PairKind::different);
}

TEST(DuplicateCompare, TheReasonNamesWhatAgrees) {
  const PairVerdict v =
      verdict(kJohn, {"Jon Smith", "", "12 Main St", "Denver, CO", "80202", "Smith"});
  EXPECT_EQ(verdict_reason(v), "name, street, house number, postcode, place");
  const PairVerdict swapped =
      verdict(kJohn, {"Smith John", "", "12 Main Street", "Denver", "80202", ""});
  EXPECT_NE(verdict_reason(swapped).find("(first and last names swapped)"), std::string::npos)
      << verdict_reason(swapped);
  const PairVerdict typo =
      verdict(kJohn, {"John Smith", "", "12 Mian Street", "Denver, CO", "80202", ""});
  EXPECT_NE(verdict_reason(typo).find("street 0."), std::string::npos) << verdict_reason(typo);
  const PairVerdict household =
      verdict(kJohn, {"Jane Smith", "", "12 Main St", "Denver", "80202", "Smith"});
  EXPECT_EQ(verdict_reason(household).substr(0, 37), "family name, another given name, stre");
}

TEST(DuplicateCompare, TheThresholdDecides) {
  const Fields near = {"Jon Smyth", "", "12 Main St", "Denvr, CO", "80202", ""};
  const MatchRecord a = match_record(record(kJohn), mail2());
  const MatchRecord b = match_record(record(near), mail2());
  const PairVerdict v = compare_records(a.parts(), b.parts());
  EXPECT_EQ(v.kind, PairKind::duplicate);
  EXPECT_EQ(compare_records(a.parts(), b.parts(), v.score + 0.01).kind, PairKind::different);
  EXPECT_EQ(compare_records(a.parts(), b.parts(), v.score - 0.001).kind, PairKind::duplicate);
}

}  // namespace
}  // namespace recordia
