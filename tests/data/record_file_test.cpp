// The record file: fixed 300-byte records by number, reads past the end, refused numbers.
#include "data/record_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/jumps.h"
#include "testing/memory_file_system.h"

namespace recordia {
namespace {

namespace fs = std::filesystem;

class RecordFileTest : public ::testing::Test {
 protected:
  RecordFileTest() {
    char tmpl[] = "/tmp/recordia-records-XXXXXX";
    dir = ::mkdtemp(tmpl);
    path = dir + "/DATA";
  }
  ~RecordFileTest() override {
    file.close();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void put(const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  std::string bytes() {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  static std::array<std::string, kFieldCount> fields(std::string first) {
    return {std::move(first), "B", "C", "D", "E", "F"};
  }
  int error_of(const std::function<void()>& action) {
    try {
      action();
    } catch (const BasicError& e) {
      return e.number;
    }
    return 0;
  }

  std::string dir, path;
  RecordFile file{posix_file_system()};
};

TEST_F(RecordFileTest, FieldsAreCutOrFilledTo50AndReadBackWhole) {
  file.open(path);
  file.write(1, fields(std::string(60, 'x')));
  file.write(2, fields("ABC"));
  EXPECT_EQ(bytes().size(), 600u);
  EXPECT_EQ(bytes().substr(0, 51), std::string(50, 'x') + "B");
  ASSERT_TRUE(file.read(2));
  std::array<std::string, kFieldCount> working;
  file.fill_working_record(working);
  EXPECT_EQ(working[0], "ABC" + std::string(47, ' '));
  EXPECT_EQ(working[5], "F" + std::string(49, ' '));
  // Raw bytes are one record exactly, whatever their length.
  file.write_bytes(3, "SHORT");
  EXPECT_EQ(bytes().size(), 900u);
  EXPECT_EQ(bytes().substr(600), "SHORT" + std::string(295, ' '));
}

TEST_F(RecordFileTest, AShortLastRecordDoesNotCountAndTheNextWriteReplacesIt) {
  put(std::string(3010, 'r'));
  file.open(path);
  EXPECT_EQ(file.complete_records(), 10);
  long n = 0;
  while (file.read_next()) n = file.record_just_read();
  EXPECT_EQ(n, 10);
  EXPECT_EQ(file.record_just_read(), 11);
  EXPECT_TRUE(file.end_of_file());
  EXPECT_EQ(file.buffer().bytes, std::string(10, 'r') + std::string(290, '\0'));
  file.write(11, fields("NEW"));
  EXPECT_EQ(bytes().size(), 3300u);
  ASSERT_TRUE(file.read(11));
  EXPECT_EQ(file.buffer().buffer_field(1).substr(0, 4), "NEW ");
}

TEST_F(RecordFileTest, ReadsPastTheEndGiveNulFieldsHoweverFarAndWritesThereAreRefused) {
  file.open(path);
  file.write(1, fields("ONE"));
  for (long n : {2L, 1000L, 30000000000000000L, 2000000000000000000L, LONG_MAX}) {
    EXPECT_FALSE(file.read(n)) << n;
    EXPECT_TRUE(file.end_of_file());
    EXPECT_EQ(file.buffer().bytes, std::string(300, '\0')) << n;
    EXPECT_TRUE(file.records_from(n).empty());
  }
  EXPECT_FALSE(file.read_next());  // after LONG_MAX: still past the end, no overflow
  EXPECT_EQ(error_of([&] { file.read(0); }), 63);
  EXPECT_EQ(error_of([&] { file.write(0, fields("X")); }), 63);
  EXPECT_EQ(error_of([&] { file.write(2000000000000000000L, fields("X")); }), 63);
  EXPECT_EQ(bytes().size(), 300u);
}

TEST_F(RecordFileTest, AWriteIsWhatTheNextReadSeesInsideAndJustPastTheReadAhead) {
  put(std::string(600, 'o'));
  file.open(path);
  ASSERT_TRUE(file.read(1));  // fills the read-ahead with records 1 and 2
  file.write(2, fields("TWO"));
  file.write(3, fields("THREE"));
  ASSERT_TRUE(file.read(2));
  EXPECT_EQ(file.buffer().buffer_field(1).substr(0, 4), "TWO ");
  ASSERT_TRUE(file.read(3));
  EXPECT_EQ(file.buffer().buffer_field(1).substr(0, 6), "THREE ");
  EXPECT_EQ(error_of([&] {
              file.close();
              file.read(1);
            }),
            52);
}

TEST_F(RecordFileTest, TheReadAheadBlockStartsOnAPageBoundaryFromOpenToEnd) {
  // Large enough to need more than one block; the last record short.
  put(std::string(300 * 5000, 'r') + "tail");
  file.open(path);
  long n = 1;
  for (;;) {
    const std::string_view records = file.records_from(n);
    if (records.empty()) break;
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(records.data()) % ReadAheadBlock::kAlignment, 0u)
        << "block from record " << n;
    ASSERT_EQ(records.size() % 300, 0u);
    EXPECT_EQ(records.front(), 'r');
    n += static_cast<long>(records.size() / 300);
  }
  EXPECT_EQ(n, 5001);
  // A write inside the block is seen there; after reopening, the block is read afresh.
  file.write(4999, fields("NEW"));
  EXPECT_EQ(file.records_from(4999).substr(0, 4), "NEW ");
  file.open(path);
  EXPECT_EQ(file.records_from(4999).substr(0, 4), "NEW ");
  EXPECT_EQ(file.records_from(5001), "");
}

// A file of n records, record i holding its number in field 1 and a letter of its own in the
// rest, so that a record read from the wrong place shows.
std::string numbered_records(long n) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(n) * 300);
  for (long i = 1; i <= n; ++i) {
    std::string record = field_text(std::to_string(i));
    record += std::string(250, static_cast<char>('a' + i % 26));
    bytes += record;
  }
  return bytes;
}

TEST_F(RecordFileTest, EachWalkReadsWhatItNeedsAndNoMore) {
  constexpr long kLarge = 30000;  // 9 MB: past the size a file is cached whole
  constexpr long kSmall = 1000;   // 300 KB
  std::vector<long> forward, backward, large_backward, sorted;
  for (long i = 1; i <= 2048; ++i) forward.push_back(i);
  for (long i = kSmall; i >= 1; --i) backward.push_back(i);
  for (long i = kLarge; i > kLarge - 2048; --i) large_backward.push_back(i);
  for (long i = 0; i < kSmall; ++i) sorted.push_back(i * 389 % kSmall + 1);
  struct Case {
    const char* walk;
    long records;
    std::vector<long> reads;
    std::uint64_t bytes;
  };
  const Case cases[] = {
      // Runs read whole blocks of 1,024 records in their direction.
      {"forward run, large file", kLarge, forward, 2 * 307200},
      {"backward run, large file: a lone read, then blocks behind", kLarge, large_backward,
       300 + 2 * 307200},
      // Lone reads in a large file read their record only, each time.
      {"lone reads, large file", kLarge, {5000, 100, 20000, 5000}, 4 * 300},
      {"past the end, large file", kLarge, {kLarge + 1, kLarge + 5000}, 0},
      // A small file is read once, whatever the order: sorted order, backward, paging.
      {"sorted order, small file", kSmall, sorted, kSmall * 300},
      {"backward run, small file", kSmall, backward, kSmall * 300},
      {"forward run to the end, small file", kSmall, forward, kSmall * 300},
      {"a few lone reads near each other, small file", kSmall, {400, 398, 401, 400}, 16384},
      {"a read past any file, then a lone read", kSmall, {LONG_MAX, 5}, 16384},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.walk);
    const std::string all = numbered_records(c.records);
    put(all);
    file.forget_cache();
    file.open(path);
    file.reset_bytes_read();
    for (long n : c.reads) {
      const bool whole = n <= c.records;
      ASSERT_EQ(file.read(n), whole) << n;
      ASSERT_EQ(file.end_of_file(), !whole);
      if (whole) {
        ASSERT_EQ(file.buffer().bytes, all.substr(static_cast<std::size_t>(n - 1) * 300, 300)) << n;
      }
    }
    EXPECT_EQ(file.bytes_read(), c.bytes);
    file.close();
  }
}

TEST_F(RecordFileTest, EveryReadSeesTheWritesMadeBeforeIt) {
  // Writes inside, next to and across the cached bytes of each kind of read, then reads of
  // the written records and their neighbours every way, compared with the file itself.
  struct Case {
    const char* what;
    long records;
    std::vector<long> reads_before;  // what is cached when the write comes
    long written;
  };
  const Case cases[] = {
      {"small file: inside the chunk read", 1000, {500}, 501},
      {"small file: a record across two chunks, one of them read", 1000, {54}, 55},
      {"small file: append after the last record read", 1000, {1000}, 1001},
      {"small file: a write past the end leaves a gap", 1000, {999, 1000}, 1003},
      {"small file: short last record replaced", 10, {10}, 11},
      {"large file: inside the block read ahead", 30000, {1, 2}, 700},
      {"large file: just past the block read ahead", 30000, {1, 2}, 1025},
      {"large file: inside the block read behind", 30000, {30000, 29999}, 29000},
      {"large file: append after a backward run", 30000, {30000, 29999}, 30001},
      {"large file: a lone read, then its record written", 30000, {15000}, 15000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string start = numbered_records(c.records);
    if (c.records == 10) start += "short";
    put(start);
    file.forget_cache();
    file.open(path);
    for (long n : c.reads_before) file.read(n);
    file.write(c.written, fields("WRITTEN " + std::to_string(c.written)));
    const std::string now = bytes();
    auto check = [&](long n) {
      const std::size_t at = static_cast<std::size_t>(n - 1) * 300;
      const bool whole = at + 300 <= now.size();
      ASSERT_EQ(file.read(n), whole) << n;
      if (whole) {
        ASSERT_EQ(file.buffer().bytes, now.substr(at, 300)) << n;
      }
    };
    // Backward over the written record, forward over it, then lone reads.
    for (long n = c.written + 2; n >= std::max(1L, c.written - 2); --n) check(n);
    for (long n = std::max(1L, c.written - 2); n <= c.written + 2; ++n) check(n);
    for (long n : {c.written, c.written - 1, c.written + 1}) check(n);
    // And after closing and opening again, with the cache kept.
    file.close();
    file.open(path);
    for (long n : {c.written + 1, c.written, c.written - 1}) check(n);
    file.close();
  }
}

TEST_F(RecordFileTest, CachedBytesLastFromCloseToOpenOnlyWhileTheFileIsUnchanged) {
  put(numbered_records(100));
  file.open(path);
  file.reset_bytes_read();
  ASSERT_TRUE(file.read(50));
  const std::uint64_t first = file.bytes_read();
  EXPECT_EQ(first, 16384u);
  // Paging: closed and opened between records, nothing read again.
  file.close();
  file.open(path);
  ASSERT_TRUE(file.read(51));
  file.close();
  file.open(path);
  ASSERT_TRUE(file.read(49));
  EXPECT_EQ(file.bytes_read(), first);
  // Another writer changes the file between a close and an open: it is read afresh.
  file.close();
  put(numbered_records(101));
  {
    std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(49 * 300);
    out << "CHANGED";
  }
  file.open(path);
  ASSERT_TRUE(file.read(50));
  EXPECT_EQ(file.buffer().bytes.substr(0, 7), "CHANGED");
  EXPECT_EQ(file.bytes_read(), 2 * first);
  // Forgetting the cache reads again too.
  file.forget_cache();
  ASSERT_TRUE(file.read(50));
  EXPECT_EQ(file.bytes_read(), 3 * first);
  // A lone read that fails leaves the counter honest: only what was read counts.
  file.reset_bytes_read();
  EXPECT_FALSE(file.read(102));
  EXPECT_EQ(file.bytes_read(), 0u);
}

TEST_F(RecordFileTest, WhereTheFileSystemTellsNoChangeTimeNothingIsKeptFromCloseToOpen) {
  MemoryFileSystem memory;
  memory.put("/DATA", numbered_records(100));
  RecordFile records(memory);
  records.open("/DATA");
  ASSERT_TRUE(records.read(50));
  records.close();
  // Another descriptor rewrites record 50 in place: same file, same length.
  const int fd = memory.open("/DATA", kOpenReadWrite);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(memory.pwrite(fd, "CHANGED", 7, 49 * 300), 7);
  memory.close(fd);
  records.open("/DATA");
  ASSERT_TRUE(records.read(50));
  EXPECT_EQ(records.buffer().bytes.substr(0, 7), "CHANGED");
}

}  // namespace
}  // namespace recordia
