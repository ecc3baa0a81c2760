// The data file's lock and the data file name check: one holder at a time, never inherited by
// a started command, names refused before anything is created.
#include "data/data_file_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "data/data_file_name.h"
#include "platform/jumps.h"

extern char** environ;

namespace recordia {
namespace {

namespace fs = std::filesystem;

class DataFileLockTest : public ::testing::Test {
 protected:
  DataFileLockTest() {
    old_dir = fs::current_path();
    char tmpl[] = "/tmp/recordia-lock-XXXXXX";
    dir = ::mkdtemp(tmpl);
    fs::current_path(dir);
  }
  ~DataFileLockTest() override {
    fs::current_path(old_dir);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // The names in the folder, sorted.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path old_dir;
  std::string dir;
};

TEST_F(DataFileLockTest, NamesThatCannotBeARecordFileAreError64AndCreateNothing) {
  fs::create_directory(dir + "/DATA");
  const std::string refused[] = {"",     ".",     "..",     "/",       "\\",      "DATA",
                                 "data", "DATA/", "DATA\\", "DATA\\.", "DATA/..", "X/",
                                 "C:",   "C:\\",  "c:.",    "C:\\DATA"};
  for (const std::string& name : refused) {
    SCOPED_TRACE("name '" + name + "'");
    int number = 0;
    try {
      lock_data_file(posix_file_system(), name);
    } catch (const BasicError& e) {
      number = e.number;
    }
    EXPECT_EQ(number, 64);
    EXPECT_EQ(entries(), std::vector<std::string>{"DATA"});
  }
  // Ordinary names pass; a drive letter and the separators after it are dropped.
  for (const std::string name : {"CLIENTS", "DATA\\CLIENTS", "C:\\CLIENTS", "c:DATA/X", "A.B"})
    EXPECT_NO_THROW(check_data_file_name(posix_file_system(), name)) << name;
}

TEST_F(DataFileLockTest, ADriveLetterMeansTheCurrentFolderNeverTheRoot) {
  std::optional<DataFileLock> lock = lock_data_file(posix_file_system(), "C:\\LOCKDRV");
  ASSERT_TRUE(lock);
  EXPECT_TRUE(fs::exists(dir + "/LOCKDRV"));
  EXPECT_FALSE(fs::exists("/LOCKDRV"));
  EXPECT_TRUE(lock->holds("LOCKDRV"));
  EXPECT_TRUE(lock->holds("lockdrv"));
}

TEST_F(DataFileLockTest, OneHolderAtATimeUntilItLetsGo) {
  std::optional<DataFileLock> first = lock_data_file(posix_file_system(), "CLIENTS");
  ASSERT_TRUE(first);
  EXPECT_TRUE(fs::exists(dir + "/CLIENTS"));  // created, empty
  EXPECT_EQ(fs::file_size(dir + "/CLIENTS"), 0u);
  EXPECT_FALSE(lock_data_file(posix_file_system(), "CLIENTS"));
  EXPECT_FALSE(
      lock_data_file(posix_file_system(), "clients"));        // the same file by another spelling
  EXPECT_TRUE(lock_data_file(posix_file_system(), "OTHER"));  // another data file is free
  first.reset();
  EXPECT_TRUE(lock_data_file(posix_file_system(), "CLIENTS"));
}

TEST_F(DataFileLockTest, AMovedLockGoesWithItsNewOwner) {
  std::optional<DataFileLock> first = lock_data_file(posix_file_system(), "CLIENTS");
  ASSERT_TRUE(first);
  DataFileLock moved = std::move(*first);
  first.reset();  // the moved-from lock holds nothing
  EXPECT_FALSE(lock_data_file(posix_file_system(), "CLIENTS"));
  EXPECT_TRUE(moved.holds("CLIENTS"));
}

TEST_F(DataFileLockTest, AStartedCommandDoesNotInheritTheLock) {
  std::optional<DataFileLock> lock = lock_data_file(posix_file_system(), "CLIENTS");
  ASSERT_TRUE(lock);
  // A command started while the lock is held outlives it; were the descriptor inherited, the
  // command would keep the file locked.
  pid_t child;
  char sleep_path[] = "/bin/sleep";
  char seconds[] = "30";
  char* argv[] = {sleep_path, seconds, nullptr};
  ASSERT_EQ(::posix_spawn(&child, sleep_path, nullptr, nullptr, argv, environ), 0);
  lock.reset();
  EXPECT_TRUE(lock_data_file(posix_file_system(), "CLIENTS"));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
}

TEST_F(DataFileLockTest, ARecordFileReplacedByRenameIsLockedAnew) {
  std::optional<DataFileLock> old_file = lock_data_file(posix_file_system(), "CLIENTS");
  ASSERT_TRUE(old_file);
  // A restore renames a new record file over the locked one: the old lock no longer covers
  // the name, and the new file can be locked.
  std::ofstream("CLIENTS.new") << std::string(300, 'x');
  fs::rename("CLIENTS.new", "CLIENTS");
  EXPECT_FALSE(old_file->holds("CLIENTS"));
  std::optional<DataFileLock> new_file = lock_data_file(posix_file_system(), "CLIENTS");
  ASSERT_TRUE(new_file);
  EXPECT_TRUE(new_file->holds("CLIENTS"));
}

}  // namespace
}  // namespace recordia
