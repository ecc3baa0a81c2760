// The data file without screens, on the in-memory file system: what each open mode reads and
// writes. Read-only never writes a byte, whatever state the files are in.
#include "data/data_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "data/record_journal.h"
#include "platform/jumps.h"
#include "support/source_data.h"
#include "testing/memory_file_system.h"

namespace recordia {
namespace {

using testing::record;
using testing::source_file;

// A data file CARDS of two records, its files complete, made by a read-write load.
MemoryFileSystem complete_data_file() {
  // Two records of 300 bytes each make 600 bytes, so the next free number, which the count file
  // holds, is 3.
  MemoryFileSystem fs;
  fs.put("RCPR.DAT", source_file("RCPR.DAT"));
  fs.put("CARDS", record("ONE") + record("TWO"));
  fs.put("CARDS.CNT", "3\r\n");
  StandaloneDataFile data(fs, "CARDS", "");
  // The load works on fs itself, so whatever it writes there goes back to the caller along with
  // the three files put above.
  data.file.load(OpenMode::read_write);
  return fs;
}

// The journal an older version left for a change cut short, whose header gives the record
// file's old length.
std::string journal_of_old_length(std::uint64_t old_length) {
  MemoryFileSystem scratch;
  RecordJournal writer(scratch, "JOURNAL");
  writer.begin(old_length);
  writer.leave();
  return *scratch.get("JOURNAL");
}

// Two of these maps are equal only when no file was added, removed or altered, so one comparison
// covers every kind of write.
std::map<std::string, std::string> all_files(const MemoryFileSystem& fs) {
  std::map<std::string, std::string> out;
  for (const std::string& name : fs.files()) out[name] = *fs.get(name);
  return out;
}

TEST(DataFileTest, ReadOnlyWritesNothingWhateverStateTheFilesAreIn) {
  struct Case {
    const char* what;
    const char* file;
    std::optional<std::string> bytes;  // nothing: the file is removed
    long next_record_number;           // 0: the load raises
    int error;
  };
  const Case cases[] = {
      {"a count behind the records", "CARDS.CNT", "2\r\n", 3, 0},
      {"a count ahead of the records", "CARDS.CNT", "9\r\n", 3, 0},
      {"no count file", "CARDS.CNT", std::nullopt, 3, 0},
      {"a damaged count file", "CARDS.CNT", "x", 3, 0},
      {"a short last record", "CARDS", record("ONE") + record("TWO") + "TH", 3, 0},
      {"no setup file", "CARDS.DAT", std::nullopt, 3, 0},
      {"a damaged setup file", "CARDS.DAT", "\"only", 0, 62},
      {"no field-name file", "CARDS.FLD", std::nullopt, 3, 0},
      {"a damaged field-name file", "CARDS.FLD", "\"A\"\r\n", 0, 62},
      {"a journal giving an old length far beyond the file", "CARDS.JNL",
       journal_of_old_length(std::uint64_t{1} << 60), 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem fs = complete_data_file();
    if (c.bytes)
      fs.put(c.file, *c.bytes);
    else
      fs.remove(c.file);
    const auto before = all_files(fs);
    StandaloneDataFile data(fs, "CARDS", "");
    const std::optional<DataFileError> error =
        error_of([&] { data.file.load(OpenMode::read_only); });
    if (c.next_record_number == 0) {
      ASSERT_TRUE(error);
      EXPECT_EQ(error->number, c.error);
    } else {
      EXPECT_FALSE(error) << error->message;
      EXPECT_EQ(data.state.next_record_number, c.next_record_number);
    }
    EXPECT_EQ(all_files(fs), before);
  }
}

TEST(DataFileTest, ReadWriteMendsTheCountFile) {
  MemoryFileSystem fs = complete_data_file();
  fs.put("CARDS.CNT", "9\r\n");
  StandaloneDataFile data(fs, "CARDS", "");
  data.file.load(OpenMode::read_write);
  EXPECT_EQ(data.state.next_record_number, 3);
  EXPECT_EQ(fs.get("CARDS.CNT"), "3\r\n");
}

TEST(DataFileTest, AnAppendLandsAfterTheLastCompleteRecordAndCountsIt) {
  MemoryFileSystem fs = complete_data_file();
  StandaloneDataFile data(fs, "CARDS", "");
  data.file.load(OpenMode::read_write);
  // The new record becomes number 3, so the count file and the state in memory must both move on
  // to 4.
  data.file.append_record({"NEW", "", "", "", "", ""});
  EXPECT_EQ(fs.get("CARDS"), record("ONE") + record("TWO") + record("NEW"));
  EXPECT_EQ(fs.get("CARDS.CNT"), "4\r\n");
  EXPECT_EQ(data.state.next_record_number, 4);
}

TEST(DataFileTest, ReadOnlyNeedsNoLockAndSeesTheRecordsAsTheyStand) {
  MemoryFileSystem fs = complete_data_file();
  // Kept in a variable to the end of the test, because the lock is let go when its holder is
  // destroyed.
  std::optional<DataFileLock> other_program = lock_data_file(fs, "CARDS");
  ASSERT_TRUE(other_program);
  StandaloneDataFile data(fs, "CARDS", "");
  data.file.load(OpenMode::read_only);
  data.file.records.open_read_only("CARDS");
  ASSERT_TRUE(data.file.records.read(2));
  EXPECT_EQ(data.file.records.buffer().bytes, record("TWO"));
  EXPECT_THROW(data.file.records.write(3, {"X", "", "", "", "", ""}), BasicError);
  EXPECT_EQ(fs.get("CARDS")->size(), 600u);
}

}  // namespace
}  // namespace recordia
