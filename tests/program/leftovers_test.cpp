// What a killed run leaves beside a data file is put right when the data file is opened: the
// temporary files of its replacements are removed (never another file's, nor one a live
// replacement holds), and a journal rolls the record file back to what it was before the
// change it records.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "data/record_file.h"
#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "support/program_fixture.h"

namespace recordia::testing {
namespace {

namespace fs = std::filesystem;

class LeftoversTest : public ProgramTest {};

TEST_F(LeftoversTest, TemporaryFilesOfTheDataFileGoAndOthersStay) {
  make_data_file("CARDS", {{"ONE", "", "", "", "", ""}});
  struct Case {
    std::string name;
    bool removed;
  };
  const Case cases[] = {
      {temporary_name("CARDS", "AB12CD"), true},
      {temporary_name("CARDS.DAT", "XYZ789"), true},
      {temporary_name("CARDS.FLD", "QQQQQQ"), true},
      {temporary_name("CARDS.CNT", "000000"), true},
      {temporary_name("CARDS.BAK", "K2K2K2"), true},
      {temporary_name("CARDS.CNT.BAK", "ZZ9ZZ9"), true},
      {temporary_name("OTHER", "AB12CD"), false},
      {temporary_name("CARDS", "AB12CD") + "7", false},
      {"CARDS.tmp~ab12cd", false},
      {temporary_name("CARDS.PRN", "AB12CD"), false},
      // Files of that shape that the program did not make: an export, say.
      {"CARDS.CNT.tmp~EXPORT", false},
      {"CARDS.tmp~AB12CD", false},
      {"CARDS.DAT.tmp~BACKUP01", false},
  };
  for (const Case& c : cases) write(c.name, "left by a killed run");
  // One that a replacement still running in another program holds (by its lock) stays.
  const std::string held_name = temporary_name("CARDS.DAT", "HELD00");
  write(held_name, "being written");
  const int held = ::open((dir + "/" + held_name).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  run("CARDS");
  for (const Case& c : cases) EXPECT_EQ(exists(c.name), !c.removed) << c.name;
  EXPECT_TRUE(exists(held_name));
  ::close(held);
  EXPECT_EQ(read("CARDS").substr(0, 3), "ONE");
}

TEST_F(LeftoversTest, AJournalRollsTheRecordFileBack) {
  make_data_file("CARDS", {{"ONE", "", "", "", "", ""}, {"TWO", "", "", "", "", ""}});
  const std::string before = read("CARDS");
  // A program that rewrote record 1 and appended record 3, killed before the change was
  // complete: its history holds the step under way.
  {
    RecordFile records(posix_file_system());
    records.open("CARDS");
    records.begin_batch();
    records.write(1, {"CHANGED", "", "", "", "", ""});
    records.write(3, {"THREE", "", "", "", "", ""});
    fs::copy_file(dir + "/CARDS.HIS", dir + "/saved.his");
    records.close();  // completes the change: the step is committed
  }
  ASSERT_NE(read("CARDS"), before);
  fs::rename(dir + "/saved.his", dir + "/CARDS.HIS");
  run("CARDS");
  EXPECT_EQ(read("CARDS"), before);
  EXPECT_TRUE(screen_has("Number of records: 2"));
  EXPECT_EQ(read("CARDS.CNT"), "3\r\n");

  // A journal whose header never reached the disk whole is no change at all: it goes and the
  // records stay.
  app.data_file.lock.reset();  // the program ends
  const std::string now = read("CARDS");
  write("CARDS.JNL", "RCPRJNL1\x10");
  run("CARDS");
  EXPECT_EQ(read("CARDS"), now);
  EXPECT_FALSE(exists("CARDS.JNL"));
}

}  // namespace
}  // namespace recordia::testing
