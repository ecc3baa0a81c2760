// An import killed (SIGKILL) at every write it makes, in turn: once the data file is opened
// again, it holds all the imported records or none of them, never a part or a torn record,
// its count matches, and no journal or temporary file is left. An export made after the kill,
// before that opening, exports those very records and changes no file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "app/modes/export_mode.h"
#include "app/modes/import_mode.h"
#include "support/program_fixture.h"
#include "testing/faulty_file_system.h"

namespace recordia::testing {
namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

class ImportKillTest : public ProgramTest {
 protected:
  Files files() const {
    Files out;
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      if (name != "RCPR.DAT" && name != "rows.csv" && name != "export.csv") out[name] = read(name);
    }
    return out;
  }
  void put_back(const Files& saved) const {
    for (const auto& [name, bytes] : files())
      if (!saved.contains(name)) fs::remove(dir + "/" + name);
    for (const auto& [name, bytes] : saved) write(name, bytes);
  }
  // Exports CARDS to export.csv as `recordia --export CARDS export.csv` does; the CSV.
  std::string exported() const {
    ::testing::internal::CaptureStderr();
    const int status =
        export_mode(posix_file_system(), {"CARDS", "export.csv"}, RECORDIA_SOURCE_DATA_DIR);
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0) << messages;
    return read("export.csv");
  }
  // Imports rows.csv into CARDS in a child process killed just before its nth write (pwrite,
  // write, a copy, rename, link or an open). Returns true when it was killed, false when it
  // ended.
  static bool import_killed_at(long n) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      static const std::set<std::string> writes = {"pwrite", "write", "copy",
                                                   "rename", "link",  "open"};
      long count = 0;
      FaultyFileSystem killing(posix_file_system(),
                               [&](const std::string& operation, const std::string&) {
                                 if (writes.contains(operation) && ++count == n) ::raise(SIGKILL);
                                 return 0;
                               });
      // The child's messages go nowhere: a capture's file would outlive the killed child.
      if (!std::freopen("/dev/null", "w", stderr)) ::_exit(3);
      const int status = import_mode(killing, {"CARDS", "rows.csv"}, RECORDIA_SOURCE_DATA_DIR);
      ::_exit(status);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the import failed";
    return false;
  }
};

TEST_F(ImportKillTest, AKilledImportLeavesAllItsRecordsOrNone) {
  make_data_file("CARDS", {{"ONE", "", "", "", "", ""}, {"TWO", "", "", "", "", ""}});
  terminal.type("7");
  run("CARDS");  // writes the setup and field-name files
  app.data_file.lock.reset();
  // Enough rows for several writes of records.
  std::string rows;
  for (int i = 0; i < 9000; ++i) rows += "R" + std::to_string(i) + ",row\r\n";
  write("rows.csv", rows);
  const Files before = files();
  const std::string before_csv = exported();
  ASSERT_FALSE(import_killed_at(1000000));
  const Files after = files();
  ASSERT_EQ(after.at("CARDS").size(), 9002u * 300);
  const std::string after_csv = exported();

  long kills = 0;
  for (long n = 1; import_killed_at(n); ++n) {
    SCOPED_TRACE("killed before write " + std::to_string(n));
    ++kills;
    const Files killed = files();
    const std::string csv = exported();
    EXPECT_EQ(files(), killed) << "the export changed a file of the data file";
    // Another program opens the data file: what the kill left half done is put right.
    terminal.type("7");
    run("CARDS");
    app.data_file.lock.reset();
    const Files now = files();
    const bool all = now.at("CARDS") == after.at("CARDS");
    EXPECT_TRUE(all || now.at("CARDS") == before.at("CARDS")) << "a part of the import stayed";
    EXPECT_EQ(now.at("CARDS.CNT"), all ? after.at("CARDS.CNT") : before.at("CARDS.CNT"));
    EXPECT_TRUE(csv == (all ? after_csv : before_csv)) << "the export read a part of the import";
    EXPECT_EQ(now.size(), before.size()) << "a journal or temporary file was left";
    put_back(before);
  }
  EXPECT_GE(kills, 5);
  std::cout << "killed at " << kills << " writes\n";
}

}  // namespace
}  // namespace recordia::testing
