// The history from the command line and the screens: --history, --undo and --redo, the
// restore as a step of its own (asking, or --yes), an import of a file imported before
// (--again), Alt-U, and a history that follows the record file through a symbolic link.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/modes/history_mode.h"
#include "app/modes/import_mode.h"
#include "app/modes/restore_mode.h"
#include "data/data_file_lock.h"
#include "data/record_file.h"
#include "platform/key_text.h"
#include "support/program_fixture.h"

namespace recordia::testing {
namespace {

namespace fs = std::filesystem;

class HistoryModesTest : public ProgramTest {
 protected:
  HistoryModesTest() {
    make_data_file("CARDS", {{"ONE", "", "", "", "", ""}, {"TWO", "", "", "", "", ""}});
    write("rows.csv", "R1,a\r\nR2,b\r\n");
  }
  // A mode run as the command line runs it: its exit status; what it wrote to standard error
  // is in messages, to standard output in listing.
  int mode(int (*run_mode)(FileSystem&, const std::vector<std::string>&, const std::string&),
           const std::vector<std::string>& args) {
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const int status = run_mode(posix_file_system(), args, RECORDIA_SOURCE_DATA_DIR);
    listing = ::testing::internal::GetCapturedStdout();
    messages = ::testing::internal::GetCapturedStderr();
    return status;
  }
  int import(const std::vector<std::string>& args, ImportOptions options = {}) {
    ::testing::internal::CaptureStderr();
    const int status = import_mode(posix_file_system(), args, RECORDIA_SOURCE_DATA_DIR, options);
    messages = ::testing::internal::GetCapturedStderr();
    return status;
  }
  int restore(RestoreOptions options) {
    ::testing::internal::CaptureStderr();
    const int status = restore_mode(posix_file_system(), {"CARDS"}, options);
    messages = ::testing::internal::GetCapturedStderr();
    return status;
  }
  std::vector<std::string> data_file() {
    return {read("CARDS"), read("CARDS.CNT"), read("CARDS.DAT"), read("CARDS.FLD")};
  }
  std::string messages, listing;
};

TEST_F(HistoryModesTest, HistoryUndoAndRedoSayWhatTheyDid) {
  // The settings and field-name files are made by the first open, which is no step.
  ASSERT_EQ(mode(history_mode, {"CARDS"}), 0);
  EXPECT_EQ(listing, "CARDS has no history yet\n");
  run("CARDS");
  app.data_file.lock.reset();  // the program ends
  ASSERT_EQ(mode(history_mode, {"CARDS"}), 0);
  EXPECT_EQ(listing, "CARDS has no history yet\n");
  const std::vector<std::string> before = data_file();
  ASSERT_EQ(import({"CARDS", "rows.csv"}), 0);
  const std::vector<std::string> after = data_file();
  ASSERT_EQ(mode(history_mode, {"CARDS"}), 0);
  EXPECT_NE(listing.find("import rows.csv  records 3, 4\n"), std::string::npos) << listing;

  struct Case {
    int (*run)(FileSystem&, const std::vector<std::string>&, const std::string&);
    std::vector<std::string> args;
    int status;
    std::string says;
    const std::vector<std::string>* files;
  };
  const Case cases[] = {
      {undo_mode, {"CARDS"}, 0, "recordia: CARDS: took back step ", &before},
      {undo_mode, {"CARDS"}, 1, "recordia: CARDS: nothing to undo; nothing changed\n", &before},
      {redo_mode, {"CARDS", "1"}, 0, "recordia: CARDS: put back step ", &after},
      {redo_mode, {"CARDS"}, 1, "recordia: CARDS: nothing to redo; nothing changed\n", &after},
      {undo_mode, {"CARDS", "0"}, 2, "--undo takes a number of steps of 1 or more", &after},
      {undo_mode, {"CARDS", "x"}, 2, "--undo takes a number of steps of 1 or more", &after},
      {undo_mode, {"NONE"}, 2, "there is no data file NONE", &after},
      {history_mode, {"CARDS.HIS"}, 2, "CARDS.HIS names a file of a data file", &after},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    EXPECT_EQ(mode(c.run, c.args), c.status);
    EXPECT_NE(messages.find(c.says), std::string::npos) << messages;
    EXPECT_EQ(data_file(), *c.files);
  }
  ASSERT_EQ(mode(history_mode, {"CARDS"}), 0);
  EXPECT_NE(listing.find("undo of step"), std::string::npos) << listing;
  EXPECT_NE(listing.find("redo of step"), std::string::npos) << listing;
}

TEST_F(HistoryModesTest, AFileImportedBeforeIsImportedAgainOnlyWithAgain) {
  ASSERT_EQ(import({"CARDS", "rows.csv"}), 0);
  const std::vector<std::string> once = data_file();
  EXPECT_EQ(import({"CARDS", "rows.csv"}), 1);
  EXPECT_NE(messages.find("rows.csv was imported into CARDS before (step "), std::string::npos)
      << messages;
  EXPECT_NE(messages.find("give --again to import it again; nothing imported"), std::string::npos);
  EXPECT_EQ(data_file(), once);
  // Asked on a terminal: no means nothing imported, yes imports.
  ImportOptions asked;
  std::string question;
  asked.ask = [&](const std::string& q) {
    question = q;
    return false;
  };
  EXPECT_EQ(import({"CARDS", "rows.csv"}, asked), 1);
  EXPECT_NE(question.find("; import it again? (y/N) "), std::string::npos) << question;
  EXPECT_EQ(data_file(), once);
  ImportOptions again;
  again.again = true;
  EXPECT_EQ(import({"CARDS", "rows.csv"}, again), 0);
  EXPECT_EQ(read("CARDS").size(), 6u * 300);
  // Other content is no file imported before.
  write("rows.csv", "R1,a\r\nR2,c\r\n");
  EXPECT_EQ(import({"CARDS", "rows.csv"}), 0);
}

TEST_F(HistoryModesTest, ARestoreSaysWhatItDropsAsksAndIsUndone) {
  write("CARDS.BAK", read("CARDS"));
  write("CARDS.CNT.BAK", read("CARDS.CNT"));
  ASSERT_EQ(import({"CARDS", "rows.csv"}), 0);
  const std::vector<std::string> before = data_file();
  // No terminal and no --yes: nothing restored, and the change it would drop is named.
  EXPECT_EQ(restore({}), 1);
  EXPECT_NE(messages.find("restoring CARDS from CARDS.BAK drops this change"), std::string::npos)
      << messages;
  EXPECT_NE(messages.find("import rows.csv  records 3, 4"), std::string::npos) << messages;
  EXPECT_NE(messages.find("give --yes to restore CARDS; nothing restored"), std::string::npos);
  EXPECT_EQ(data_file(), before);
  EXPECT_EQ(restore({false, [](const std::string&) { return false; }}), 1);
  EXPECT_EQ(data_file(), before);
  EXPECT_EQ(restore({true, {}}), 0);
  EXPECT_EQ(read("CARDS").size(), 600u);
  EXPECT_EQ(read("CARDS.CNT"), "3\r\n");
  // The undo gives back exactly the files as they were before the restore.
  EXPECT_EQ(mode(undo_mode, {"CARDS"}), 0);
  EXPECT_NE(messages.find("restore from CARDS.BAK"), std::string::npos) << messages;
  EXPECT_EQ(data_file(), before);
}

TEST_F(HistoryModesTest, AltUTakesBackTheLastChangeFromTheMainMenuAndTheRecordScreen) {
  const std::string two = read("CARDS");
  terminal.type("1NEW" + std::string(6, '\r') + "S" + std::string(1, '\x1b'));
  run("CARDS");
  ASSERT_EQ(read("CARDS").size(), 900u);
  terminal.type(extended_key(scan::kAltU));
  resume();
  EXPECT_EQ(row(25).substr(0, 51), " Took back step 1: add record 3 (record 3). Press a");
  EXPECT_EQ(read("CARDS"), two);
  EXPECT_EQ(read("CARDS.CNT"), "3\r\n");
  // On the record screen of a record just added.
  terminal.type(" 1AGAIN" + std::string(6, '\r') + "S" + extended_key(scan::kAltU));
  resume();
  EXPECT_NE(row(25).find("Took back step 3: add record 3"), std::string::npos) << row(25);
  EXPECT_EQ(read("CARDS"), two);
}

// A change cut short through a symbolic link is taken back by whichever name opens the record
// file next, and a later open by the link finds nothing left to take back.
TEST_F(HistoryModesTest, TheHistoryFollowsTheRecordFileThroughALink) {
  fs::create_symlink(dir + "/CARDS", dir + "/LINK");
  const std::string two = read("CARDS");
  {
    RecordFile records(posix_file_system());
    records.open("LINK");
    records.begin_batch(false, "import big.csv");
    records.write_records(3, std::string(300 * 5, 'x'));
    fs::copy_file(dir + "/CARDS.HIS", dir + "/saved.his");
    records.close();
  }
  EXPECT_FALSE(fs::exists(dir + "/LINK.HIS"));
  fs::rename(dir + "/saved.his", dir + "/CARDS.HIS");
  {
    std::optional<DataFileLock> lock = lock_data_file(posix_file_system(), "CARDS");
    ASSERT_TRUE(lock);
    ASSERT_EQ(lock->notes().size(), 1u);
    EXPECT_EQ(lock->notes()[0], "an unfinished import big.csv of 5 records was taken back");
  }
  EXPECT_EQ(read("CARDS"), two);
  ASSERT_EQ(import({"CARDS", "rows.csv"}), 0);
  const std::string four = read("CARDS");
  std::optional<DataFileLock> lock = lock_data_file(posix_file_system(), "LINK");
  ASSERT_TRUE(lock);
  EXPECT_TRUE(lock->notes().empty());
  EXPECT_EQ(read("CARDS"), four);
}

}  // namespace
}  // namespace recordia::testing
