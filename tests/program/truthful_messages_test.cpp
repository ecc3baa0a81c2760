// Messages that say exactly what a failed operation changed: a new record saved whose count
// file could not be written, a restore that put the count file back but not the record file,
// an import that failed half way and took its records back.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "app/modes/import_mode.h"
#include "app/modes/restore_mode.h"
#include "app/program.h"
#include "support/program_fixture.h"
#include "testing/faulty_file_system.h"

namespace recordia::testing {
namespace {

namespace fs = std::filesystem;

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class TruthfulMessagesTest : public ProgramTest {
 protected:
  void SetUp() override {
    make_data_file("CARDS", {{"ONE", "", "", "", "", ""}, {"TWO", "", "", "", "", ""}});
    terminal.type("7");
    run("CARDS");  // writes the setup and field-name files
    app.data_file.lock.reset();
  }
  // Runs the program on CARDS over a file system with the given faults.
  void run_failing(FaultyFileSystem& failing, const std::string& keys) {
    App failing_app(console, printer, failing);
    failing_app.data_dir = RECORDIA_SOURCE_DATA_DIR;
    failing_app.command_line_tail = "CARDS";
    terminal.type(keys);
    try {
      run_program(failing_app);
    } catch (const ScriptEnded&) {
    }
    failing_app.close_all_files();
  }
};

TEST_F(TruthfulMessagesTest, ASavedRecordWhoseCountCannotBeWrittenIsReportedSaved) {
  FaultyFileSystem full_disk(
      posix_file_system(), [](const std::string& operation, const std::string& path) {
        return operation == "truncate" && ends_with(path, "CARDS.CNT") ? ENOSPC : 0;
      });
  run_failing(full_disk, "1NEW\r\r\r\r\r\rS");
  EXPECT_EQ(row(25).substr(0, 78),
            "   Record saved; count file not written: Error  61 . Press any key for menu   ");
  // The record is there, and only once; the count file still says 3 until the next opening.
  EXPECT_EQ(read("CARDS").size(), 900u);
  EXPECT_EQ(read("CARDS").substr(600, 3), "NEW");
  EXPECT_EQ(read("CARDS.CNT"), "3\r\n");
  terminal.type("");
  run("CARDS");
  EXPECT_TRUE(screen_has("Number of records: 3"));
  EXPECT_EQ(read("CARDS.CNT"), "4\r\n");
}

// A restore is one step: when its records cannot be made durable, nothing of it stays (the
// count put back is taken back too) and the message says nothing was restored.
TEST_F(TruthfulMessagesTest, ARestoreThatFailsPutsNothingBackAndSaysSo) {
  write("CARDS.BAK", std::string(300, 'b'));
  write("CARDS.CNT.BAK", "2\r\n");
  const std::string records = read("CARDS");
  FaultyFileSystem full_disk(
      posix_file_system(), [](const std::string& operation, const std::string& path) {
        return operation == "sync" && (path == "CARDS" || ends_with(path, "/CARDS")) ? ENOSPC : 0;
      });
  const RestoreOptions yes{true, {}};
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(restore_mode(full_disk, {"CARDS"}, yes), 1);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("recordia: cannot restore data file CARDS: error 61; the record file is "
                      "as it was; nothing restored\n"),
            std::string::npos)
      << said;
  EXPECT_EQ(read("CARDS"), records);
  EXPECT_EQ(read("CARDS.CNT"), "3\r\n");
  // Nothing put back at all: the message says so.
  write("CARDS.CNT", "3\r\n");
  fs::remove(dir + "/CARDS.CNT.BAK");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(restore_mode(full_disk, {"CARDS"}, yes), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("; nothing restored"), std::string::npos);
  EXPECT_EQ(read("CARDS.CNT"), "3\r\n");
}

TEST_F(TruthfulMessagesTest, AnImportThatFailsHalfWayTakesEveryRecordBack) {
  std::string rows;
  for (int i = 0; i < 10000; ++i) rows += "R" + std::to_string(i) + ",x\r\n";
  write("rows.csv", rows);
  const std::string records = read("CARDS");
  const std::string count = read("CARDS.CNT");
  // The third write of the import (after the journal and a first chunk of records) fails.
  int pwrites = 0;
  FaultyFileSystem full_disk(posix_file_system(),
                             [&](const std::string& operation, const std::string&) {
                               return operation == "pwrite" && ++pwrites == 3 ? ENOSPC : 0;
                             });
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(import_mode(full_disk, {"CARDS", "rows.csv"}, RECORDIA_SOURCE_DATA_DIR), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "recordia: CARDS: error 61; nothing imported\n");
  EXPECT_EQ(read("CARDS"), records);
  EXPECT_EQ(read("CARDS.CNT"), count);
  EXPECT_FALSE(exists("CARDS.JNL"));
}

TEST_F(TruthfulMessagesTest, AFileThatShrinksWhileItIsImportedImportsNothing) {
  std::string rows;
  // More rows than one window of reading holds.
  for (int i = 0; i < 50000; ++i) rows += "R" + std::to_string(i) + ",x\r\n";
  write("rows.csv", rows);
  const std::string records = read("CARDS");
  // Once the appending has begun (the journal's first write), another program cuts the file
  // to half: a short read, never a fault.
  bool appending = false, cut = false;
  const std::string csv = dir + "/rows.csv";
  FaultyFileSystem shrinking(posix_file_system(),
                             [&](const std::string& operation, const std::string&) {
                               if (operation == "pwrite") appending = true;
                               if (operation == "pread" && appending && !cut) {
                                 cut = true;
                                 fs::resize_file(csv, rows.size() / 2);
                               }
                               return 0;
                             });
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(import_mode(shrinking, {"CARDS", "rows.csv"}, RECORDIA_SOURCE_DATA_DIR), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "recordia: rows.csv changed while it was imported; nothing imported\n");
  EXPECT_TRUE(cut);
  EXPECT_EQ(read("CARDS"), records);
  EXPECT_FALSE(exists("CARDS.JNL"));
}

}  // namespace
}  // namespace recordia::testing
