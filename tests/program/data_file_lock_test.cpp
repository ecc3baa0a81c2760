// One program per data file: a second program that asks for a data file in use is told so on
// row 25 and goes on as after Esc at the file-name prompt, without touching that data file's
// files; the lock is given up when another data file becomes current and at Quit.
#include "data/data_file_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/program.h"
#include "platform/jumps.h"
#include "support/program_fixture.h"

namespace recordia::testing {
namespace {

namespace fs = std::filesystem;

// Another program in the same folder, with its own terminal, printer and lock.
struct OtherProgram {
  OtherProgram() { app.data_dir = RECORDIA_SOURCE_DATA_DIR; }
  // Runs with the keys until Quit or the end of the script.
  void run(const std::string& tail, const std::string& keys) {
    terminal.type(keys);
    app.command_line_tail = tail;
    try {
      run_program(app);
    } catch (const ScriptEnded&) {
    }
  }
  std::string text_at(int r, int c, int length) const {
    std::string out;
    for (int i = 0; i < length; ++i) out += static_cast<char>(console.screen().cell(r, c + i).ch);
    return out;
  }
  ScriptedTerminal terminal;
  Console console{terminal};
  MemoryPrinterSink sink;
  PrinterPort printer{sink};
  App app{console, printer};
};

class DataFileLockProgramTest : public ProgramTest {
 protected:
  void SetUp() override {
    make_data_file("CARDS", {{"ONE", "", "", "", "", ""}, {"TWO", "", "", "", "", ""}});
    make_data_file("OTHER", {{"X", "", "", "", "", ""}});
    terminal.type("");
    run("CARDS");  // this program holds CARDS from here on
    for (const char* name : {"CARDS", "CARDS.DAT", "CARDS.FLD", "CARDS.CNT"})
      before[name] = fs::last_write_time(dir + "/" + name);
  }
  // The files of CARDS are as the first program left them.
  void expect_cards_untouched() {
    for (const auto& [name, time] : before)
      EXPECT_EQ(fs::last_write_time(dir + "/" + name), time) << name;
    EXPECT_EQ(read("CARDS"),
              record({"ONE", "", "", "", "", ""}) + record({"TWO", "", "", "", "", ""}));
  }
  std::map<std::string, fs::file_time_type> before;
};

constexpr char kInUse[] = "Data file CARDS is in use by another program. Press any key";

TEST_F(DataFileLockProgramTest, AtStartUpTheMainMenuComesWithNoFile) {
  OtherProgram second;
  second.run("cards", "");
  EXPECT_EQ(second.text_at(25, 1, 80), kInUse + std::string(80 - sizeof kInUse + 1, ' '));
  EXPECT_EQ(second.terminal.tones().size(), 2u);  // the error signal
  second.run("cards", " ");                       // a key: on to the main menu
  EXPECT_EQ(second.text_at(2, 4, 12), "File:       ");
  EXPECT_EQ(second.app.state.current_file_name, "");
  EXPECT_EQ(second.app.state.next_record_number, 0);
  expect_cards_untouched();
}

TEST_F(DataFileLockProgramTest, AtGetNewFileThePreviousDataFileStaysCurrentAndLocked) {
  OtherProgram second;
  // Get New File typed at the first prompt, then through the file list.
  for (const std::string& keys : {std::string("3cards\r "), std::string("3\rcards\r ")}) {
    second.run("OTHER", keys);
    EXPECT_EQ(second.text_at(2, 4, 12), "File: OTHER ") << keys;
    EXPECT_EQ(second.app.state.next_record_number, 2);
    EXPECT_EQ(second.app.state.current_file_name, "OTHER");
    EXPECT_FALSE(lock_data_file(posix_file_system(), "OTHER"));
    expect_cards_untouched();
  }
}

TEST_F(DataFileLockProgramTest, TheLockIsGivenUpForAnotherDataFileAndAtQuit) {
  OtherProgram second;
  // The first program opens the same data file again (it keeps its lock), then another one.
  terminal.type("3cards\r");
  resume();
  EXPECT_EQ(app.state.current_file_name, "CARDS");
  second.run("CARDS", "");
  EXPECT_EQ(second.text_at(25, 1, sizeof kInUse - 1), kInUse);

  terminal.type("3other\r");
  resume();
  OtherProgram third;
  third.run("CARDS", "1NEW\r\r\r\r\r\rS");  // opens CARDS and adds record 3
  EXPECT_EQ(third.app.state.current_file_name, "CARDS");
  EXPECT_EQ(read("CARDS.CNT"), "4\r\n");
  EXPECT_EQ(read("CARDS").substr(600, 50), field_text("NEW"));

  // OTHER is the first program's until it quits.
  EXPECT_FALSE(lock_data_file(posix_file_system(), "OTHER"));
  terminal.type("7");
  EXPECT_TRUE(resume());
  EXPECT_TRUE(lock_data_file(posix_file_system(), "OTHER"));
}

TEST_F(DataFileLockProgramTest, EscAtTheSecondPromptGivesTheDataFileUp) {
  terminal.type("3\r\x1b");
  resume();
  EXPECT_EQ(app.state.current_file_name, "");
  EXPECT_TRUE(lock_data_file(posix_file_system(), "CARDS"));
}

TEST_F(DataFileLockProgramTest, ALongNameKeepsItsEndInTheMessage) {
  const std::string folder = std::string(40, 'D');
  fs::create_directory(dir + "/" + folder);
  const std::string name = folder + "/CARDS";
  make_data_file(name, {});
  std::optional<DataFileLock> held = lock_data_file(posix_file_system(), name);
  ASSERT_TRUE(held);
  OtherProgram second;
  second.run(name, "");
  // 79 columns: the name's last 22 characters after "...".
  const std::string shown = "Data file ..." + std::string(16, 'D') + "/CARDS" +
                            std::string(kInUse).substr(std::string("Data file CARDS").size());
  EXPECT_EQ(shown.size(), 79u);
  EXPECT_EQ(second.text_at(25, 1, 80), shown + " ");
}

}  // namespace
}  // namespace recordia::testing
