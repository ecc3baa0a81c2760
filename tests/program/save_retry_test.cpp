// A save that fails before anything of the record was kept (a full disk) leaves the record on
// the screen, so that S can be tried again once there is room; nothing is saved twice.
#include <gtest/gtest.h>

#include <cerrno>

#include "app/program.h"
#include "support/program_fixture.h"
#include "testing/faulty_file_system.h"

namespace recordia::testing {
namespace {

class SaveRetryTest : public ProgramTest {
 protected:
  void SetUp() override {
    make_data_file("CARDS", {{"ONE", "", "", "", "", ""}, {"TWO", "", "", "", "", ""}});
    terminal.type("7");
    run("CARDS");  // writes the setup and field-name files
    app.data_file.lock.reset();
  }
  // Runs the program on CARDS with the keys given over a disk that is full for one write,
  // the one after the first `room` writes (none: never full); returns the writes there were.
  int run_with_full_disk(int room, const std::string& keys) {
    int writes = 0;
    FaultyFileSystem disk(posix_file_system(),
                          [&](const std::string& operation, const std::string&) {
                            if (operation != "pwrite" && operation != "write") return 0;
                            return writes++ == room ? ENOSPC : 0;
                          });
    App failing_app(console, printer, disk);
    failing_app.data_dir = RECORDIA_SOURCE_DATA_DIR;
    failing_app.command_line_tail = "CARDS";
    terminal.type(keys);
    try {
      run_program(failing_app);
    } catch (const ScriptEnded&) {
    }
    failing_app.close_all_files();
    return writes;
  }
  void reset_cards() {
    write("CARDS", record({"ONE", "", "", "", "", ""}) + record({"TWO", "", "", "", "", ""}));
    write("CARDS.CNT", "3\r\n");
  }
};

TEST_F(SaveRetryTest, AFullDiskOnAddKeepsTheRecordOnTheScreenForAnotherS) {
  const std::string records = read("CARDS");
  // The disk is full from the start: the first write of the save fails.
  const int before_save = run_with_full_disk(-1, "1NEW\r\r\r\r\r\r");
  run_with_full_disk(before_save, "1NEW\r\r\r\r\r\rS");
  EXPECT_EQ(row(25), std::string(9, ' ') +
                         "Error  61 . Not saved: press any key, then S to save again" +
                         std::string(13, ' '));
  EXPECT_EQ(text_at(4, 15, 3), "NEW");
  EXPECT_EQ(read("CARDS"), records);
  EXPECT_EQ(read("CARDS.CNT"), "3\r\n");

  // A key, and the add screen waits for S again, the record as typed.
  run_with_full_disk(before_save, "1NEW\r\r\r\r\r\rS ");
  EXPECT_EQ(row(25), std::string(80, ' '));
  EXPECT_EQ(text_at(24, 1, 15), "[S] Save Record");
  EXPECT_EQ(text_at(4, 15, 3), "NEW");
}

TEST_F(SaveRetryTest, TheSecondSSavesTheRecordOnce) {
  const std::string blank = "\xFF";  // a field that was empty when its edit began
  struct Case {
    const char* what;
    std::string before_failing_save;  // keys up to the S that fails
    std::string record3;
  };
  const Case cases[] = {
      {"a new record", "1NEW\r\r\r\r\r\r", record({"NEW", blank, blank, blank, blank, blank})},
      {"a new record saved, changed, and saved again", "1NEW\r\r\r\r\r\rSEAGAIN\r\r\r\r\r\r",
       record({"AGAIN", blank, blank, blank, blank, blank})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_cards();
    const int before_save = run_with_full_disk(-1, c.before_failing_save);
    reset_cards();
    run_with_full_disk(before_save, c.before_failing_save + "S S");
    EXPECT_EQ(read("CARDS").size(), 900u);
    EXPECT_EQ(read("CARDS").substr(600), c.record3);
    EXPECT_EQ(read("CARDS.CNT"), "4\r\n");
  }
}

TEST_F(SaveRetryTest, AFullDiskOnAnEditedRecordKeepsTheChangeForAnotherS) {
  // Record 2 found and edited; its S fails.
  const int before_save = run_with_full_disk(-1, "211TWO\r\rETOO\r\r\r\r\r\r");
  run_with_full_disk(before_save, "211TWO\r\rETOO\r\r\r\r\r\rS");
  EXPECT_EQ(row(25).substr(9, 60), "Error  61 . Not saved: press any key, then S to save again  ");
  EXPECT_EQ(text_at(4, 15, 3), "TOO");
  EXPECT_EQ(read("CARDS").substr(300, 3), "TWO");
  // A key brings the save prompt back, and S then saves the change.
  run_with_full_disk(before_save, "211TWO\r\rETOO\r\r\r\r\r\rS S");
  EXPECT_EQ(read("CARDS").substr(300, 3), "TOO");
  EXPECT_EQ(read("CARDS").size(), 600u);
}

}  // namespace
}  // namespace recordia::testing
