// The record file: fixed 300-byte records by number, reads past the end, refused numbers.
#include "data/record_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/jumps.h"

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

}  // namespace
}  // namespace recordia
