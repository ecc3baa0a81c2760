#include "data/record_journal.h"

#include <gtest/gtest.h>

#include "data/journal_view.h"
#include "data/record_file.h"
#include "platform/jumps.h"
#include "testing/memory_file_system.h"

namespace recordia {
namespace {

std::string record(char fill) { return std::string(300, fill); }

// A journal part made by hand: its bytes followed by the hash that seals them.
std::string sealed(std::string bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (char ch : bytes) hash = (hash ^ static_cast<unsigned char>(ch)) * 0x100000001b3ULL;
  for (int i = 0; i < 8; ++i) bytes += static_cast<char>((hash >> (8 * i)) & 0xFF);
  return bytes;
}
// A number as the journal stores it: eight bytes, least significant first.
std::string number(std::uint64_t value) {
  std::string out;
  for (int i = 0; i < 8; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// A record file of three records A, B, C changed by a batch that rewrote records 1 and 3 and
// appended record 4, its journal (as an older version of the program wrote one) kept as it
// stood before the change was complete.
struct Interrupted {
  MemoryFileSystem fs;
  std::string journal;
  Interrupted() {
    fs.put("/D/CARDS", record('A') + record('B') + record('C'));
    RecordJournal writer(fs, "/D/CARDS.JNL");
    writer.begin(900);
    writer.save_record(1, record('A'));
    writer.save_record(3, record('C'));
    writer.leave();
    fs.put("/D/CARDS", record('x') + record('B') + record('y') + record('z'));
    journal = *fs.get("/D/CARDS.JNL");
  }
};

TEST(RecordJournal, RollingBackPutsTheOldRecordsAndLengthBack) {
  Interrupted d;
  ASSERT_EQ(d.journal.size(), 32u + 2 * 316u);  // the header and records 1 and 3; 4 is new
  EXPECT_EQ(roll_back_journal(d.fs, "/D/CARDS", "/D/CARDS.JNL"), RollBack::rolled_back);
  EXPECT_EQ(*d.fs.get("/D/CARDS"), record('A') + record('B') + record('C'));
  EXPECT_FALSE(d.fs.get("/D/CARDS.JNL"));
  EXPECT_EQ(roll_back_journal(d.fs, "/D/CARDS", "/D/CARDS.JNL"), RollBack::none);
}

TEST(RecordJournal, ATornOrDamagedPartIsNoChangeThatHappened) {
  struct Case {
    const char* what;
    std::size_t keep;      // bytes of the journal left
    std::size_t flip = 0;  // a byte changed (0: none)
    RollBack result;
    std::string records;  // the record file after the roll-back
  };
  const std::string changed = record('x') + record('B') + record('y') + record('z');
  const Case cases[] = {
      {"the last entry torn: its record was never written", 32 + 316 + 200, 0,
       RollBack::rolled_back, record('A') + record('B') + record('y')},
      {"the last entry's hash wrong", 32 + 2 * 316, 32 + 316 + 100, RollBack::rolled_back,
       record('A') + record('B') + record('y')},
      {"only the header", 32, 0, RollBack::rolled_back, record('x') + record('B') + record('y')},
      {"the header torn: nothing had changed", 20, 0, RollBack::discarded, changed},
      {"the header's hash wrong", 32 + 2 * 316, 10, RollBack::discarded, changed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Interrupted d;
    std::string journal = d.journal.substr(0, c.keep);
    if (c.flip != 0) journal[c.flip] = static_cast<char>(journal[c.flip] ^ 0x40);
    d.fs.put("/D/CARDS.JNL", journal);
    EXPECT_EQ(roll_back_journal(d.fs, "/D/CARDS", "/D/CARDS.JNL"), c.result);
    EXPECT_EQ(*d.fs.get("/D/CARDS"), c.records);
    EXPECT_FALSE(d.fs.get("/D/CARDS.JNL"));
  }
}

TEST(RecordJournal, AJournalThatIsNoRegularFileIsAnError) {
  MemoryFileSystem fs;
  fs.put("/D/CARDS", record('A'));
  fs.make_fifo("/D/CARDS.JNL");
  EXPECT_THROW(roll_back_journal(fs, "/D/CARDS", "/D/CARDS.JNL"), BasicError);
  EXPECT_EQ(*fs.get("/D/CARDS"), record('A'));
}

// An entry is sealed by a hash, not signed: a journal made by hand can hold any record number.
// One whose offset would overflow to 0 is no record of the old file and is passed over.
TEST(RecordJournal, AnEntryPastAnyFileIsPassedOver) {
  const std::uint64_t wraps_to_0 = (std::uint64_t{1} << 62) + 1;  // (n - 1) x 300 is 2^64 x 75
  const std::string journal =
      sealed("RCPRJNL1" + number(300) + number(0)) + sealed(number(wraps_to_0) + record('x'));
  MemoryFileSystem fs;
  fs.put("/D/CARDS", record('A') + record('B'));
  fs.put("/D/CARDS.JNL", journal);
  JournalView view(fs, "/D/CARDS.JNL");
  view.refresh();
  ASSERT_TRUE(view.in_effect());
  std::string bytes = record('A');
  EXPECT_EQ(view.apply(bytes.data(), 300, 300, 0), 300u);
  EXPECT_EQ(bytes, record('A'));
  EXPECT_EQ(roll_back_journal(fs, "/D/CARDS", "/D/CARDS.JNL"), RollBack::rolled_back);
  EXPECT_EQ(*fs.get("/D/CARDS"), record('A'));
}

// A damaged header that says the file was once far longer than it is never grows the file,
// and an entry for a record beyond its end is no write far past it.
TEST(RecordJournal, AnOldLengthBeyondTheFileLeavesItsLength) {
  const std::uint64_t huge = std::uint64_t{1} << 60;
  MemoryFileSystem fs;
  fs.put("/D/CARDS", record('A') + record('B'));
  fs.put("/D/CARDS.JNL", sealed("RCPRJNL1" + number(huge) + number(0)) +
                             sealed(number(1u << 30) + record('x')) +
                             sealed(number(2) + record('b')));
  {
    // A reader that takes no lock sees the file as the roll-back will leave it.
    RecordFile reader(fs);
    reader.open_read_only("/D/CARDS");
    EXPECT_EQ(reader.complete_records(), 2);
  }
  EXPECT_EQ(roll_back_journal(fs, "/D/CARDS", "/D/CARDS.JNL"), RollBack::rolled_back);
  EXPECT_EQ(*fs.get("/D/CARDS"), record('A') + record('b'));
  EXPECT_FALSE(fs.get("/D/CARDS.JNL"));
}

}  // namespace
}  // namespace recordia
