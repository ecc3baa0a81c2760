// Records of a data file looked up by what a new record is like: the import's and the record
// screen's check.
#include "exchange/duplicate_index.h"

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

TEST(DuplicateIndex, NamesTheRecordANewOneIsMostLike) {
  DuplicateIndex index(duplicate_fields_of(subset_captions(2, {})));
  index.add(1, record({"John Smith", "", "12 Main Street", "Denver, CO", "80202", "Smith"}));
  index.add(2, record({"Ann Lee", "Harbour Books", "3 Elm Road", "Boulder, CO", "80301", "Lee"}));
  index.add(3, record({}));  // deleted
  index.add(4, record({"Jon Smith", "", "12 Main St.", "Denver, CO", "80202", "Smith"}));
  const struct {
    Fields incoming;
    long except;
    long like;  // 0: none
  } cases[] = {
      {{"ANN LEE", "HARBOUR BOOKS", "3 ELM RD", "BOULDER, CO", "80301", ""}, 0, 2},
      {{"J. Smith", "", "12 Main St", "Denver", "80202", ""}, 0, 1},  // the lowest of equals
      {{"John Smith", "", "12 Main Street", "Denver, CO", "80202", "Smith"}, 1, 4},  // not itself
      {{"Jane Smith", "", "12 Main Street", "Denver, CO", "80202", "Smith"}, 0, 0},  // household
      {{"Bob Jones", "", "7 Oak Ave", "Austin, TX", "78701", "Jones"}, 0, 0},
      {{}, 0, 0},
  };
  for (const auto& c : cases) {
    const std::optional<LikelyDuplicate> found = index.find(record(c.incoming), c.except);
    EXPECT_EQ(found ? found->record : 0, c.like) << c.incoming[0];
  }
  // Records added after a lookup are found by the next one.
  index.add(5, record({"Bob Jones", "", "7 Oak Avenue", "Austin, TX", "78701", "Jones"}));
  EXPECT_EQ(
      index.find(record({"Bob Jones", "", "7 Oak Ave", "Austin, TX", "78701", "Jones"}))->record,
      5);
}

}  // namespace
}  // namespace recordia
