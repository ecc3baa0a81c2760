// Sort keys, their order and the Shell sort of a range of the sort arrays.
#include "sort/load_and_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace recordia {
namespace {

// Sorts keys placed at indices 1 to n (index 0 and the index after the range hold sentinels
// that must not move) and returns the record numbers in sorted order.
std::vector<double> sorted_records(const std::vector<std::string>& keys_in_record_order) {
  const long n = static_cast<long>(keys_in_record_order.size());
  std::vector<std::string> keys(static_cast<std::size_t>(n + 2), "sentinel");
  std::vector<double> numbers(static_cast<std::size_t>(n + 2), -1);
  for (long r = 1; r <= n; ++r) {
    keys[static_cast<std::size_t>(r)] = keys_in_record_order[static_cast<std::size_t>(r - 1)];
    numbers[static_cast<std::size_t>(r)] = static_cast<double>(r);
  }
  shell_sort(keys, numbers, 1, n);
  EXPECT_EQ(keys.front(), "sentinel");
  EXPECT_EQ(keys.back(), "sentinel");
  EXPECT_EQ(numbers.front(), -1);
  EXPECT_EQ(numbers.back(), -1);
  return std::vector<double>(numbers.begin() + 1, numbers.end() - 1);
}

struct SortCase {
  const char* name;
  std::vector<std::string> keys;  // in record order
  std::vector<double> order;      // record numbers after sorting
};

TEST(ShellSortTest, OrdersRecordsByTheirKeys) {
  const SortCase cases[] = {
      // Records 3 and 2 have equal keys; the gap of 2 carries 4 past 2 and leaves 3 first.
      {"equal keys in the order the gaps give", {"SMITH", "YOUNG", "YOUNG", "SMITH"}, {1, 4, 3, 2}},
      {"a to z fold to A to Z", {"banks", "Adams", "CLARK"}, {2, 1, 3}},
      {"keys that differ only in case are equal", {"smith", "SMITH"}, {1, 2}},
      {"a blank sorts before every letter", {"AAAAA", " ZZZZ", "aaaaa"}, {2, 1, 3}},
      {"code page 437 letter 132 sorts after z and Z", {"\x84xxxx", "zzzzz", "ZZZZZ"}, {2, 3, 1}},
      {"code page 437 letters are not folded",
       {"\x8E"
        "AAAA",
        "\x84"
        "AAAA"},
       {2, 1}},
      {"bytes above 127 compare unsigned", {"\xFF", "\x7F", "\x80"}, {2, 3, 1}},
      {"a beginning sorts before the longer key", {"ABC", "AB", "A"}, {3, 2, 1}},
      {"a range of one record", {"ZZZZZ"}, {1}},
      {"already in order", {"A", "B", "C", "D", "E"}, {1, 2, 3, 4, 5}},
      {"reverse order", {"E", "D", "C", "B", "A"}, {5, 4, 3, 2, 1}},
  };
  for (const SortCase& c : cases) EXPECT_EQ(sorted_records(c.keys), c.order) << c.name;
}

TEST(ShellSortTest, RandomKeysComeOutOrderedAndKeepTheirRecords) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> letter('A', 'e');
  for (long n : {2L, 3L, 17L, 500L}) {
    std::vector<std::string> keys(static_cast<std::size_t>(n + 1));
    std::vector<double> numbers(static_cast<std::size_t>(n + 1), 0);
    for (long r = 1; r <= n; ++r) {
      std::string key;
      for (int i = 0; i < 3; ++i) key += static_cast<char>(letter(random));
      keys[static_cast<std::size_t>(r)] = key;
      numbers[static_cast<std::size_t>(r)] = static_cast<double>(r);
    }
    const std::vector<std::string> original = keys;
    shell_sort(keys, numbers, 1, n);
    for (long i = 1; i < n; ++i)
      ASSERT_LE(
          compare_keys(keys[static_cast<std::size_t>(i)], keys[static_cast<std::size_t>(i + 1)]),
          0);
    std::vector<double> seen(numbers.begin() + 1, numbers.end());
    std::sort(seen.begin(), seen.end());
    for (long r = 1; r <= n; ++r) {
      ASSERT_EQ(seen[static_cast<std::size_t>(r - 1)], static_cast<double>(r));
      const auto at = static_cast<std::size_t>(r);
      EXPECT_EQ(keys[at], original[static_cast<std::size_t>(numbers[at])]);
    }
  }
}

// The key order byte by byte, as the rule states it.
int reference_order(std::string_view a, std::string_view b) {
  const auto fold = [](char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    return byte >= 'a' && byte <= 'z' ? byte - 32 : byte;
  };
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return fold(a[i]) < fold(b[i]) ? -1 : 1;
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

TEST(CompareKeysTest, AgreesWithTheOrderByteByByteForEveryLengthAndByte) {
  // Bytes around the letters and the folding's edges, NUL and bytes above 127; lengths on
  // both sides of eight.
  const std::string bytes("\0\x01 @AZ[`az{\x7F\x80\x84\xC1\xE1\xFA\xFF", 18);
  std::mt19937 random(11);
  std::uniform_int_distribution<std::size_t> pick(0, bytes.size() - 1), length(0, 12);
  for (int n = 0; n < 200000; ++n) {
    std::string a, b;
    for (std::size_t i = length(random); i > 0; --i) a += bytes[pick(random)];
    // Often a beginning of the other, or the other with one byte changed.
    b = a.substr(0, std::min(a.size(), length(random)));
    if (n % 3 == 0)
      for (std::size_t i = length(random) % 4; i > 0; --i) b += bytes[pick(random)];
    if (n % 5 == 0 && !b.empty()) b[pick(random) % b.size()] = bytes[pick(random)];
    const auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
    ASSERT_EQ(sign(compare_keys(a, b)), reference_order(a, b))
        << ::testing::PrintToString(a) << " " << ::testing::PrintToString(b);
    ASSERT_EQ(sign(compare_keys(b, a)), reference_order(b, a));
  }
}

TEST(SortKeyTest, TakesTheWholeNumberOfLeadingCharacters) {
  const std::string field = "ABCDEFGHIJ" + std::string(40, ' ');
  EXPECT_EQ(sort_key(field, 5), "ABCDE");
  EXPECT_EQ(sort_key(field, 7.5), "ABCDEFGH");  // 7.5 goes to the even 8
  EXPECT_EQ(sort_key(field, 6.5), "ABCDEF");    // 6.5 goes to the even 6
  EXPECT_EQ(sort_key(field, 50), field);
  EXPECT_EQ(sort_key("AB", 5), "AB");
  EXPECT_EQ(sort_key("ZIP  " + std::string(45, ' '), 10), "ZIP       ");  // blanks included
}

TEST(CompareKeysTest, FirstDifferenceDecides) {
  EXPECT_EQ(compare_keys("abc", "ABC"), 0);
  EXPECT_LT(compare_keys("ABC", "ABD"), 0);
  EXPECT_GT(compare_keys("b", "Azzzz"), 0);
  EXPECT_LT(compare_keys("", "A"), 0);
  // Folding puts a to z before the bytes 91 to 96 that lie between Z and a.
  EXPECT_GT(compare_keys("[", "a"), 0);
  EXPECT_GT(compare_keys("_", "z"), 0);
}

}  // namespace
}  // namespace recordia
