// Crashes at every file write: a program adding a record, saving an edited record or toggling
// the colours is killed (SIGKILL) just before each of its file writes in turn, and every file
// of the data file is then either as it was before the command or as the command leaves it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>

#include "platform/crash_test_hook.h"
#include "platform/jumps.h"
#include "app/program.h"
#include "support/program_fixture.h"

namespace recordia::testing {
namespace {

namespace fs = std::filesystem;

// Every file of the folder but the default setup file, by name.
using Files = std::map<std::string, std::string>;

class CrashTest : public ProgramTest {
 protected:
  void SetUp() override {
    make_data_file("CARDS", {{"ONE", "", "", "", "", ""}, {"TWO", "", "", "", "", ""}});
    terminal.type("7");
    run("CARDS");  // writes the setup and field-name files, then quits
  }

  Files files() const {
    Files out;
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      if (name != "RCPR.DAT") out[name] = read(name);
    }
    return out;
  }
  void put_back(const Files& saved) const {
    // Temporary files a crash left go too.
    for (const auto& [name, bytes] : files())
      if (!saved.contains(name)) fs::remove(dir + "/" + name);
    for (const auto& [name, bytes] : saved) write(name, bytes);
  }

  // Runs a program on CARDS with the keys in a child process that is killed just before its
  // nth file write (never with n = 0). Returns true when it was killed, false when it quit.
  static bool run_killed_before_write(long n, const std::string& keys) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ScriptedTerminal child_terminal;
      Console child_console(child_terminal);
      MemoryPrinterSink child_sink;
      PrinterPort child_printer(child_sink);
      App child(child_console, child_printer);
      child.data_dir = RECORDIA_SOURCE_DATA_DIR;
      child.command_line_tail = "CARDS";
      child_terminal.type(keys);
      arm_kill_before_file_write(n);
      try {
        run_program(child);
      } catch (const ScriptEnded&) {
        ::_exit(2);
      }
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not quit";
    return false;
  }
};

TEST_F(CrashTest, EveryFileIsItsOldOrItsNewVersion) {
  struct Command {
    std::string name;
    std::string keys;  // from the main menu to Quit
    std::vector<std::string> changed;
  };
  const Command commands[] = {
      // Esc is \033, then 7 quits.
      {"add", "1NEW\r\r\r\r\r\rS\0337", {"CARDS", "CARDS.CNT"}},
      {"save", "211TWO\r\rEX\r\r\r\r\r\rS\0337", {"CARDS"}},
      {"colour toggle", "57", {"CARDS.DAT", "CARDS.FLD"}},
  };
  for (const Command& command : commands) {
    SCOPED_TRACE(command.name);
    const Files old_files = files();
    ASSERT_FALSE(run_killed_before_write(0, command.keys));
    const Files new_files = files();
    for (const std::string& name : command.changed)
      EXPECT_NE(new_files.at(name), old_files.at(name)) << name;

    long writes = 0;
    for (long n = 1; n < 100; ++n) {
      SCOPED_TRACE("killed before file write " + std::to_string(n));
      put_back(old_files);
      const bool killed = run_killed_before_write(n, command.keys);
      for (const auto& [name, bytes] : old_files) {
        const std::string now = read(name);
        EXPECT_TRUE(now == bytes || now == new_files.at(name)) << name << " is torn";
      }
      if (!killed) break;
      ++writes;
      // A program started after the crash finds a consistent data file: the count it
      // takes is the complete records plus one.
      terminal.type("7");
      run("CARDS");
      EXPECT_EQ(app.state.next_record_number, static_cast<long>(read("CARDS").size() / 300 + 1));
    }
    // At least one write for each file the command changes was crashed at.
    EXPECT_GE(writes, static_cast<long>(command.changed.size()));
    put_back(old_files);
  }
}

}  // namespace
}  // namespace recordia::testing
