// A read-only data file over a record file whose history has a step under way: a change that
// a kill left, or one under way in another program, is not seen. The records, their count and what
// an export reads are those the roll-back of the next read-write open leaves, and no byte of any
// file changes.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "data/data_file.h"
#include "data/data_file_lock.h"
#include "data/record_file.h"
#include "exchange/record_export.h"
#include "platform/jumps.h"
#include "support/source_data.h"
#include "testing/memory_file_system.h"

namespace recordia {
namespace {

using testing::record;
using testing::source_file;
using Files = std::map<std::string, std::string>;

// A data file CARDS with the records ONE and TWO, its files complete.
MemoryFileSystem two_records(const std::string& records = record("ONE") + record("TWO")) {
  MemoryFileSystem fs;
  fs.put("RCPR.DAT", source_file("RCPR.DAT"));
  fs.put("CARDS", records);
  fs.put("CARDS.CNT", "3\r\n");
  StandaloneDataFile data(fs, "CARDS", "");
  data.file.load(OpenMode::read_write);
  return fs;
}

// Gives an existing file new content in place, as a killed writer leaves it: the same file
// (device and inode), which the history is bound to.
void overwrite(MemoryFileSystem& fs, const std::string& path, const std::string& bytes) {
  const int fd = fs.open(path, kOpenReadWrite);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write_all_at(fs, fd, bytes.data(), bytes.size(), 0), 0);
  ASSERT_EQ(fs.truncate(fd, bytes.size()), 0);
  ASSERT_EQ(fs.sync(fd), 0);
  fs.close(fd);
}

Files all_files(const MemoryFileSystem& fs) {
  Files out;
  for (const std::string& name : fs.files()) out[name] = *fs.get(name);
  return out;
}

// What an export of CARDS reads, as CSV.
std::string exported(MemoryFileSystem& fs) {
  StandaloneDataFile data(fs, "CARDS", "");
  data.file.load_names_and_count(OpenMode::read_only);
  std::string csv;
  export_records(data.file, ExportFormat::csv, [&](std::string_view piece) {
    csv += piece;
    return true;
  });
  return csv;
}

// Makes a change of CARDS in one batch and leaves it as a kill would: the records as written,
// the history as it stood before the change was complete.
std::string change_cut_short(MemoryFileSystem& fs, const std::function<void(RecordFile&)>& change) {
  RecordFile records(fs);
  records.open("CARDS");
  records.begin_batch();
  change(records);
  std::string journal = *fs.get("CARDS.HIS");
  records.close();
  fs.put("CARDS.HIS", journal);
  return journal;
}

// The history of a rewrite of records 1 and 2 cut in the frame of record 2's old bytes: the
// header (64 bytes), the step's beginning (53), record 1's old and new bytes (321 each), 200
// bytes of record 2's old ones.
constexpr std::size_t kSecondOldRecordTorn = 64 + 53 + 321 + 321 + 200;

TEST(DataFileJournalTest, ReadOnlyGivesTheRecordsAsTheyWereBeforeAChangeCutShort) {
  const std::string five = record("3") + record("4") + record("5") + record("6") + record("7");
  const std::string two = record("ONE") + record("TWO");
  const std::nullopt_t as_written = std::nullopt, as_it_was = std::nullopt;
  struct Case {
    const char* what;
    std::string old_records;
    std::function<void(RecordFile&)> change;
    std::size_t journal_kept;                 // bytes of the journal left (0: all of it)
    std::optional<std::string> records_left;  // the record file the kill left
    std::optional<std::string> count_left;    // the count file the kill left
  };
  const Case cases[] = {
      {"an append", two, [](RecordFile& r) { r.write_bytes(3, record("NEW")); }, 0, as_written,
       as_it_was},
      {"an import, its last record torn", two, [&](RecordFile& r) { r.write_records(3, five); }, 0,
       two + five.substr(0, 4 * 300 + 100), as_it_was},
      {"an import whose count was written", two, [&](RecordFile& r) { r.write_records(3, five); },
       0, as_written, "8\r\n"},
      {"a rewrite in place and an append", two,
       [](RecordFile& r) {
         r.write_bytes(2, record("Y"));
         r.write_bytes(1, record("X"));
         r.write_bytes(3, record("Z"));
       },
       0, as_written, as_it_was},
      {"a rewrite whose last entry is torn: its record was never written", two,
       [](RecordFile& r) {
         r.write_bytes(1, record("X"));
         r.write_bytes(2, record("Y"));
       },
       kSecondOldRecordTorn, record("X") + record("TWO"), as_it_was},
      {"the header torn: nothing was changed yet", two,
       [](RecordFile& r) { r.write_bytes(1, record("X")); }, 20, two, as_it_was},
      {"a short last record rewritten and the file grown", two + "TH",
       [](RecordFile& r) { r.write_bytes(3, record("NEW")); }, 0, as_written, as_it_was},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem pristine = two_records(c.old_records);
    const std::string old_csv = exported(pristine);
    MemoryFileSystem fs = two_records(c.old_records);
    std::string journal = change_cut_short(fs, c.change);
    if (c.journal_kept != 0) fs.put("CARDS.HIS", journal.substr(0, c.journal_kept));
    if (c.records_left) overwrite(fs, "CARDS", *c.records_left);
    if (c.count_left) fs.put("CARDS.CNT", *c.count_left);
    const Files before = all_files(fs);

    StandaloneDataFile data(fs, "CARDS", "");
    data.file.load(OpenMode::read_only);
    EXPECT_EQ(data.state.next_record_number, 3);
    RecordFile& records = data.file.records;
    records.open_read_only("CARDS");
    EXPECT_EQ(records.complete_records(), 2);
    EXPECT_EQ(records.records_from(1), record("ONE") + record("TWO"));
    ASSERT_TRUE(records.read(2));
    EXPECT_EQ(records.buffer().bytes, record("TWO"));
    ASSERT_TRUE(records.read(1));
    EXPECT_EQ(records.buffer().bytes, record("ONE"));
    EXPECT_FALSE(records.read(3));
    EXPECT_EQ(records.buffer().bytes,
              (c.old_records.substr(600) + std::string(300, '\0')).substr(0, 300));
    records.close();
    EXPECT_EQ(exported(fs), old_csv);
    EXPECT_EQ(all_files(fs), before) << "a read-only open changed a file";

    // The read-write open rolls the change back to the very records read.
    StandaloneDataFile owner(fs, "CARDS", "");
    std::optional<DataFileLock> lock = lock_data_file(fs, "CARDS");
    ASSERT_TRUE(lock);
    owner.file.load(OpenMode::read_write);
    EXPECT_EQ(fs.get("CARDS"), c.old_records);
    EXPECT_EQ(owner.state.next_record_number, 3);
  }
}

TEST(DataFileJournalTest, AChangeUnderWayInAnotherProgramIsNotSeen) {
  MemoryFileSystem fs = two_records();
  RecordFile reader(fs);
  reader.open_read_only("CARDS");
  RecordFile other(fs);
  other.open("CARDS");
  other.begin_batch();

  other.write_bytes(2, record("Y"));
  other.write_records(3, record("3") + record("4"));
  EXPECT_EQ(reader.complete_records(), 2);
  ASSERT_TRUE(reader.read(2));
  EXPECT_EQ(reader.buffer().bytes, record("TWO"));
  other.write_bytes(1, record("X"));
  ASSERT_TRUE(reader.read(1));
  EXPECT_EQ(reader.buffer().bytes, record("ONE"));
  EXPECT_TRUE(reader.records_from(3).empty());
  // The change ends and its journal goes: what was read of it stays as it was before.
  other.commit_changes();
  EXPECT_EQ(reader.records_from(1), record("ONE") + record("TWO"));
  EXPECT_EQ(reader.complete_records(), 2);
  reader.close();
  other.close();
  // A new read-only open sees the change made.
  reader.open_read_only("CARDS");
  EXPECT_EQ(reader.complete_records(), 4);
  EXPECT_EQ(reader.records_from(1).substr(0, 600), record("X") + record("Y"));
}

TEST(DataFileJournalTest, AJournalThatCannotBeReadIsRefused) {
  for (const char* log : {"CARDS.JNL", "CARDS.HIS"})
    for (const char* what : {"fifo", "folder"}) {
      SCOPED_TRACE(std::string(log) + " " + what);
      MemoryFileSystem fs = two_records();
      fs.put("CARDS", record("ONE") + record("TWO") + record("PART"));
      if (std::string(log) == "CARDS.HIS") fs.remove("CARDS.HIS");
      if (std::string(what) == "fifo")
        fs.make_fifo(log);
      else
        fs.make_folder(log);
      const Files before = all_files(fs);
      StandaloneDataFile data(fs, "CARDS", "");
      EXPECT_THROW(data.file.load_names_and_count(OpenMode::read_only), JournalNotReadable);
      EXPECT_THROW(data.file.records.open_read_only("CARDS"), JournalNotReadable);
      EXPECT_FALSE(data.file.records.is_open());
      EXPECT_EQ(all_files(fs), before);
    }
}

}  // namespace
}  // namespace recordia
