#include "search/candidate_finder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace recordia {
namespace {

// A record file of n records in a temporary folder; record i holds "rec i" in field 3 and the
// given texts in field 2.
class SearchCandidateFinderTest : public ::testing::Test {
 protected:
  SearchCandidateFinderTest() {
    char tmpl[] = "/tmp/recordia-finder-XXXXXX";
    dir = ::mkdtemp(tmpl);
    old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
  }
  ~SearchCandidateFinderTest() override {
    file.close();
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
  }
  void make(long n, const std::map<long, std::string>& field_2, const std::string& tail = "") {
    std::ofstream out("DATA", std::ios::binary);
    for (long i = 1; i <= n; ++i) {
      auto it = field_2.find(i);
      out << field_text("") << field_text(it == field_2.end() ? "" : it->second)
          << field_text("rec " + std::to_string(i)) << std::string(150, ' ');
    }
    out << tail;
    out.close();
    file.open("DATA");
  }
  std::vector<long> all(CandidateFinder& finder) {
    std::vector<long> found;
    long n = 1;
    for (;;) {
      n = finder.next_candidate(file, n, [this] {
        ++stops;
        return false;
      });
      if (!file.read(n)) break;
      found.push_back(n);
      ++n;
    }
    return found;
  }
  // Backward from record n, as the backward scan walks: each hit, then on from the one before.
  std::vector<long> all_backward(CandidateFinder& finder, long n) {
    std::vector<long> found;
    for (;;) {
      n = finder.previous_candidate(file, n, [this] {
        ++stops;
        return false;
      });
      if (n < 1 || !file.read(n)) break;
      found.push_back(n);
      --n;
    }
    return found;
  }
  std::string dir;
  std::filesystem::path old;
  RecordFile file{posix_file_system()};
  int stops = 0;
};

TEST_F(SearchCandidateFinderTest, FindsTheRecordsWithAHitInsideAField) {
  make(2000, {{1, "denver"},
              {255, "x Denver"},
              {256, "DENVER"},
              {257, "DEN VER"},
              {1999, "uptown denver"},
              {2000, "DENVER"}});
  CandidateFinder finder;
  finder.reset("DENVER", true);
  EXPECT_EQ(all(finder), (std::vector<long>{1, 255, 256, 1999, 2000}));
}

TEST_F(SearchCandidateFinderTest, StopTestRunsOncePerBlockReadAhead) {
  make(10000, {});
  CandidateFinder finder;
  finder.reset("NOWHERE", true);
  EXPECT_EQ(finder.next_candidate(file, 1,
                                  [this] {
                                    ++stops;
                                    return false;
                                  }),
            10001);
  EXPECT_GE(stops, 3);  // 10,000 records are more than two blocks
}

TEST_F(SearchCandidateFinderTest, AStopTestThatSaysStopEndsTheSearchAtThatBlock) {
  make(10000, {{9000, "DENVER"}});
  CandidateFinder finder;
  struct Case {
    const char* needle;
    int stop_at;  // the call of the stop test that says stop
  };
  // A needle no record can hold stops too, before it answers.
  for (const Case c : {Case{"DENVER", 1}, Case{"DENVER", 2}, Case{"", 1}}) {
    SCOPED_TRACE(std::string(c.needle) + " " + std::to_string(c.stop_at));
    finder.reset(c.needle, true);
    stops = 0;
    EXPECT_EQ(finder.next_candidate(file, 1, [this, &c] { return ++stops == c.stop_at; }),
              CandidateFinder::kStopped);
    EXPECT_EQ(stops, c.stop_at);
  }
}

TEST_F(SearchCandidateFinderTest, ExactLettersWithoutFolding) {
  make(10, {{2, "Smith"}, {3, "SMITH"}, {9, "Smithson"}});
  CandidateFinder finder;
  finder.reset("Smith", false);
  EXPECT_EQ(all(finder), (std::vector<long>{2, 9}));
}

TEST_F(SearchCandidateFinderTest, NeedlesNoRecordHolds) {
  make(10, {{2, "Smith"}}, "partial");
  CandidateFinder finder;
  finder.reset("", true);
  EXPECT_EQ(finder.next_candidate(file, 1, [] { return false; }), 11);
  finder.reset(std::string(51, 'S'), false);
  EXPECT_EQ(finder.next_candidate(file, 4, [] { return false; }), 11);
  // A partial record at the end is past the end.
  finder.reset("PARTIAL", true);
  EXPECT_EQ(finder.next_candidate(file, 1, [] { return false; }), 11);
  EXPECT_FALSE(file.read(11));
}

TEST_F(SearchCandidateFinderTest, SeesRecordsWrittenMeanwhile) {
  make(10, {{5, "Smith"}});
  CandidateFinder finder;
  finder.reset("SMITH", true);
  EXPECT_EQ(finder.next_candidate(file, 1, [] { return false; }), 5);
  file.write(7, {"", "smith", "", "", "", ""});
  EXPECT_EQ(finder.next_candidate(file, 6, [] { return false; }), 7);
}

TEST_F(SearchCandidateFinderTest, BackwardFindsTheSameRecordsLastFirstAcrossBlocks) {
  // Hits on both sides of the 1,024-record blocks read behind, and at both ends.
  const std::map<long, std::string> hits = {
      {1, "denver"},     {2, "DENVER"},           {976, "Denver"},
      {977, "x denver"}, {1024, "DENVER"},        {1025, "denver"},
      {1500, "DEN VER"}, {1999, "uptown denver"}, {2000, "DENVER"}};
  make(2000, hits);
  CandidateFinder finder;
  finder.reset("DENVER", true);
  std::vector<long> forward = all(finder);
  std::reverse(forward.begin(), forward.end());
  EXPECT_EQ(all_backward(finder, 2000), forward);
  EXPECT_EQ(forward.size(), 8u);
  // From the middle of a block, and from record 1.
  EXPECT_EQ(all_backward(finder, 1023), (std::vector<long>{977, 976, 2, 1}));
  EXPECT_EQ(all_backward(finder, 1), (std::vector<long>{1}));
}

TEST_F(SearchCandidateFinderTest, BackwardEndsAndStops) {
  make(10000, {{3, "Smith"}}, "partial");
  CandidateFinder finder;
  finder.reset("NOWHERE", true);
  EXPECT_EQ(finder.previous_candidate(file, 10000,
                                      [this] {
                                        ++stops;
                                        return false;
                                      }),
            0);
  EXPECT_GE(stops, 10);  // once per block read behind
  // A stop test that says stop ends the search there, before the first block or a later one.
  for (int stop_at : {1, 2}) {
    stops = 0;
    EXPECT_EQ(
        finder.previous_candidate(file, 10000, [this, stop_at] { return ++stops == stop_at; }),
        CandidateFinder::kStopped);
    EXPECT_EQ(stops, stop_at);
  }
  // A start past the whole records is handed back, so that its read reports the end.
  finder.reset("SMITH", true);
  EXPECT_EQ(finder.previous_candidate(file, 10001, [] { return false; }), 10001);
  EXPECT_EQ(finder.previous_candidate(file, 20000, [] { return false; }), 20000);
  EXPECT_EQ(finder.previous_candidate(file, 0, [] { return false; }), 0);
  // Needles no record holds.
  finder.reset("", true);
  EXPECT_EQ(finder.previous_candidate(file, 10000, [] { return false; }), 0);
  finder.reset(std::string(51, 'S'), false);
  EXPECT_EQ(finder.previous_candidate(file, 10000, [] { return false; }), 0);
}

TEST_F(SearchCandidateFinderTest, BackwardSeesRecordsWrittenMeanwhile) {
  make(3000, {{2900, "Smith"}});
  CandidateFinder finder;
  finder.reset("SMITH", true);
  EXPECT_EQ(finder.previous_candidate(file, 3000, [] { return false; }), 2900);
  // Inside the block just read behind, and in records not read yet.
  file.write(2899, {"", "smith", "", "", "", ""});
  file.write(10, {"", "", "", "", "", "SMITHY"});
  EXPECT_EQ(all_backward(finder, 2899), (std::vector<long>{2899, 10}));
}

}  // namespace
}  // namespace recordia
