// The safety copy: a search that rewrites records without asking first copies the record file
// to NAME.BAK and the count file to NAME.CNT.BAK; recordia --restore puts them back.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/modes/restore_mode.h"
#include "search/search_program_fixture.h"
#include "support/temporary_files.h"

namespace recordia::testing {
namespace {

namespace fs = std::filesystem;

class SafetyCopyTest : public SearchProgramTest {
 protected:
  const std::vector<Record> kCards = {
      {"Anna", "attn: x", "", "", "ATTN: Pell", "a"},
      {"  Bob", "Main St", "", "", "", "A"},
      {"carla", "", "", "", "", ""},
  };
  // restore_mode with its messages kept off the test's output.
  static int restore(const std::string& name) {
    ::testing::internal::CaptureStderr();
    const int status = restore_mode(posix_file_system(), {name}, RestoreOptions{true, {}});
    ::testing::internal::GetCapturedStderr();
    return status;
  }
};

TEST_F(SafetyCopyTest, EveryWholeFileCommandCopiesTheFilesAsTheyWereBeforeIt) {
  for (const std::string input :
       {"a~~XYZ", "*CONVERT TO UPPERCASE*", "*account=rn*", "*ROTATE2-5*", "a~b~~c"}) {
    SCOPED_TRACE(input);
    make_cards(kCards);
    write("CARDS.CNT", "4\r\n");
    const std::string before = read("CARDS");
    start("211" + input + "\r\r");
    ASSERT_TRUE(at_end_screen());
    EXPECT_NE(read("CARDS"), before);
    EXPECT_EQ(read("CARDS.BAK"), before);
    EXPECT_EQ(read("CARDS.CNT.BAK"), "4\r\n");
    EXPECT_TRUE(temporary_files_in(dir).empty());
  }
}

TEST_F(SafetyCopyTest, SearchesThatOnlyReadOrAskMakeNoCopy) {
  // An ordinary search, the empty-record search, a verified replace answered Y, and the
  // command names typed with a leading blank (ordinary searches).
  for (const std::string keys : {"211a\r\r", "211 \r", "211Bob~Rob\r\rY", "211 *ACCOUNT=RN*\r\r"}) {
    SCOPED_TRACE(keys);
    make_cards(kCards);
    start(keys);
    EXPECT_FALSE(exists("CARDS.BAK"));
    EXPECT_FALSE(exists("CARDS.CNT.BAK"));
    if (keys.find('~') != std::string::npos) {
      EXPECT_EQ(stored_field(2, 1), field_text("  Rob"));
    }
  }
}

TEST_F(SafetyCopyTest, TheNextCommandReplacesTheCopyWithTheFileBeforeIt) {
  make_cards(kCards);
  start("211a~~b\r\r");
  const std::string after_first = read("CARDS");
  start("211*CONVERT TO UPPERCASE*\r\r");
  EXPECT_EQ(read("CARDS.BAK"), after_first);
}

TEST_F(SafetyCopyTest, ACountFileThatCannotBeReadIsCopiedFromTheCountInMemory) {
  make_cards(kCards);
  run("CARDS");
  fs::remove(dir + "/CARDS.CNT");
  start("211a~~b\r\r");
  EXPECT_EQ(read("CARDS.CNT.BAK"), "4\r\n");
}

TEST_F(SafetyCopyTest, ACopyThatCannotBeMadeStopsTheCommandBeforeAnyRecordChanges) {
  make_cards(kCards);
  fs::create_directory(dir + "/CARDS.BAK");  // the copy cannot be renamed into place
  const std::string before = read("CARDS");
  start("211a~~XYZ\r\r");
  EXPECT_EQ(text_at(25, 25, 6), "Error ");
  EXPECT_EQ(read("CARDS"), before);
  EXPECT_TRUE(temporary_files_in(dir).empty());
}

TEST_F(SafetyCopyTest, RestorePutsTheFilesBackOnceTheProgramHasLetGo) {
  make_cards(kCards);
  const std::string before = read("CARDS");
  start("211*ACCOUNT=RN*\r\r");
  const std::string changed = read("CARDS");
  // The program holds the data file: the restore refuses and changes nothing.
  EXPECT_EQ(restore("CARDS"), 1);
  EXPECT_EQ(read("CARDS"), changed);
  terminal.type(" 7");  // the end-of-scan key, then Quit
  EXPECT_TRUE(resume());
  EXPECT_EQ(restore("cards"), 0);
  EXPECT_EQ(read("CARDS"), before);
  EXPECT_EQ(read("CARDS.CNT"), "4\r\n");
  // Opened again, the data file is as it was before the command.
  terminal.type("");
  run("CARDS");
  EXPECT_EQ(app.state.next_record_number, 4);
  EXPECT_EQ(stored(2), record(kCards[1]));
}

TEST_F(SafetyCopyTest, ThePermissionsOfAPrivateDataFileAreKeptByTheCopyAndTheRestore) {
  make_cards(kCards);
  for (const char* name : {"CARDS", "CARDS.CNT"})
    fs::permissions(dir + "/" + name, fs::perms(0600));
  auto mode_of = [&](const std::string& name) {
    return static_cast<unsigned>(fs::status(dir + "/" + name).permissions()) & 0777;
  };
  start("211a~~b\r\r");
  EXPECT_EQ(mode_of("CARDS.BAK"), 0600u);
  EXPECT_EQ(mode_of("CARDS.CNT.BAK"), 0600u);
  terminal.type(" 7");
  EXPECT_TRUE(resume());
  // The count file made public meanwhile: the restore puts the records back private, and
  // the count file keeps what it has.
  fs::permissions(dir + "/CARDS.CNT", fs::perms(0640));
  EXPECT_EQ(restore("CARDS"), 0);
  EXPECT_EQ(mode_of("CARDS"), 0600u);
  EXPECT_EQ(mode_of("CARDS.CNT"), 0640u);
}

}  // namespace
}  // namespace recordia::testing
