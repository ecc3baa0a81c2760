// The file-system seam: the in-memory file system's durability model (what a power cut
// keeps), the fault-injecting one, and atomic replacement over both it and the host's.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/atomic_file.h"
#include "testing/faulty_file_system.h"
#include "platform/file_services.h"
#include "platform/jumps.h"
#include "support/scratch_folder.h"
#include "support/temporary_files.h"

namespace recordia {
namespace {

int write_new(FileSystem& fs, const std::string& path, const std::string& bytes, bool synced) {
  const int fd = fs.open(path, kOpenWrite | kOpenCreate | kOpenTruncate);
  if (fd < 0) return fd;
  if (int rc = write_all(fs, fd, bytes.data(), bytes.size())) return rc;
  if (synced) fs.sync(fd);
  return fs.close(fd);
}

TEST(MemoryFileSystemTest, APowerCutKeepsWhatWasSyncedOnly) {
  struct Case {
    const char* what;
    bool sync_file;
    bool sync_folder;
    std::optional<std::string> after_cut;
  };
  const Case cases[] = {
      {"neither synced: the new file is gone", false, false, std::nullopt},
      {"content synced, name not: gone", true, false, std::nullopt},
      {"name synced, content not: an empty file", false, true, std::string()},
      {"both synced: kept", true, true, std::string("new")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem fs;
    ASSERT_EQ(write_new(fs, "X", "new", c.sync_file), 0);
    if (c.sync_folder) {
      ASSERT_EQ(fs.sync_folder("."), 0);
    }
    EXPECT_EQ(fs.get("X"), "new");
    fs.lose_power();
    EXPECT_EQ(fs.get("X"), c.after_cut);
  }
}

TEST(MemoryFileSystemTest, ARenameLastsOnlyOnceItsFolderIsSynced) {
  MemoryFileSystem fs;
  fs.put("OLD", "old");
  fs.put("NEW", "new");
  ASSERT_EQ(fs.rename("NEW", "OLD"), 0);
  fs.lose_power();
  EXPECT_EQ(fs.get("OLD"), "old");
  EXPECT_EQ(fs.get("NEW"), "new");
  ASSERT_EQ(fs.rename("NEW", "OLD"), 0);
  ASSERT_EQ(fs.sync_folder("."), 0);
  fs.lose_power();
  EXPECT_EQ(fs.get("OLD"), "new");
  EXPECT_EQ(fs.get("NEW"), std::nullopt);
}

TEST(MemoryFileSystemTest, ALockIsHeldAgainstOtherDescriptorsUntilClosed) {
  MemoryFileSystem fs;
  fs.put("R", "");
  const int a = fs.open("R", kOpenReadWrite);
  const int b = fs.open("R", kOpenReadWrite);
  EXPECT_EQ(fs.lock(a), 0);
  EXPECT_EQ(fs.lock(b), -EWOULDBLOCK);
  fs.close(a);
  EXPECT_EQ(fs.lock(b), 0);
}

TEST(MemoryFileSystemTest, AFileTellsHowManyNamesItHasAndIsItsOwnRealPath) {
  MemoryFileSystem fs;
  fs.put("D/R", "r");
  ASSERT_EQ(fs.link("D/R", "D/S"), 0);
  FileStatus r, s;
  ASSERT_EQ(fs.status_of("D/R", r), 0);
  ASSERT_EQ(fs.status_of("D/S", s), 0);
  EXPECT_EQ(r.links, 2u);
  EXPECT_EQ(r.inode, s.inode);
  ASSERT_EQ(fs.remove("D/S"), 0);
  ASSERT_EQ(fs.status_of("D/R", r), 0);
  EXPECT_EQ(r.links, 1u);
  std::string real;
  EXPECT_EQ(fs.real_path("D//R", real), 0);
  EXPECT_EQ(real, "D/R");
  EXPECT_EQ(fs.real_path("D/S", real), -ENOENT);
}

TEST(FaultyFileSystemTest, FailsOnceOrLosesPowerForGood) {
  FaultyFileSystem fs;
  fs.put("X", "old");
  fs.fail_at(2, ENOSPC);
  const int fd = fs.open("X", kOpenReadWrite);  // operation 1
  ASSERT_GE(fd, 0);
  EXPECT_EQ(fs.pwrite(fd, "n", 1, 0), -ENOSPC);  // 2
  EXPECT_EQ(fs.pwrite(fd, "n", 1, 0), 1);        // 3: only the one fails
  EXPECT_TRUE(fs.fault_happened());
  fs.close(fd);

  fs.lose_power_at(2);
  const int fd2 = fs.open("X", kOpenReadWrite);
  EXPECT_EQ(fs.pwrite(fd2, "N", 1, 0), -EIO);
  EXPECT_EQ(fs.open("X", kOpenRead), -EIO);  // off until power_on
  EXPECT_TRUE(fs.power_is_off());
  fs.power_on();
  EXPECT_EQ(fs.get("X"), "old");  // the unsynced "n" is gone
}

TEST(AtomicFileTest, ReplacesDurablyAndLeavesNoTemporaryFile) {
  FaultyFileSystem fs;
  fs.put("SET.DAT", "old", 0600);
  write_file_atomically(fs, "SET.DAT", "new");
  fs.lose_power();
  EXPECT_EQ(fs.get("SET.DAT"), "new");
  EXPECT_EQ(fs.files(), std::vector<std::string>{"SET.DAT"});
  FileStatus st;
  ASSERT_EQ(fs.status_of("SET.DAT", st), 0);
  EXPECT_EQ(st.mode, 0600u) << "the replaced file's mode is kept";
}

TEST(AtomicFileTest, APowerCutAtAnyOperationLeavesTheOldOrTheNewContent) {
  for (long n = 1;; ++n) {
    SCOPED_TRACE("power lost at operation " + std::to_string(n));
    FaultyFileSystem fs;
    fs.put("SET.DAT", "old");
    fs.lose_power_at(n);
    try {
      write_file_atomically(fs, "SET.DAT", "new");
    } catch (const BasicError&) {
    }
    if (!fs.fault_happened()) break;
    fs.power_on();
    const std::optional<std::string> now = fs.get("SET.DAT");
    EXPECT_TRUE(now == "old" || now == "new");
    EXPECT_EQ(fs.files().size(), 1u) << "no temporary file survives";
  }
}

TEST(AtomicFileTest, ANewReplacementRemovesTheTemporariesThatNobodyHolds) {
  struct Case {
    std::string name;
    bool held;     // a live replacement's descriptor holds its lock
    bool removed;  // by the next replacement of dir/OUT.CSV
  };
  std::string wrong_check = temporary_name("dir/OUT.CSV", "AB12CD");
  wrong_check.back() = wrong_check.back() == 'A' ? 'B' : 'A';
  const Case cases[] = {
      {temporary_name("dir/OUT.CSV", "AB12CD"), false, true},    // left by a killed run
      {temporary_name("dir/OUT.CSV", "ZZ0000"), true, false},    // of a replacement still running
      {temporary_name("dir/OTHER.CSV", "AB12CD"), false, false},  // another file's
      {"dir/OUT.CSV.tmp~ab12cd", false, false},  // no temporary name
      {"dir/OUT.CSV.tmp~AB12CD9", false, false},
      {"dir/OUT.CSV.tmp~EXPORT", false, false},  // a person's file: no check characters
      {wrong_check, false, false},
      {temporary_name("OUT.CSV", "AB12CD"), false, false},  // another folder's
  };
  FaultyFileSystem fs;
  fs.put("dir/OUT.CSV", "old");
  std::vector<int> holders;
  for (const Case& c : cases) {
    fs.put(c.name, "part");
    if (c.held) {
      holders.push_back(fs.open(c.name, kOpenWrite));
      ASSERT_EQ(fs.lock(holders.back()), 0);
    }
  }
  write_file_atomically(fs, "dir/OUT.CSV", "new");
  EXPECT_EQ(fs.get("dir/OUT.CSV"), "new");
  for (const Case& c : cases) EXPECT_EQ(fs.get(c.name).has_value(), !c.removed) << c.name;
  for (int fd : holders) fs.close(fd);
  write_file_atomically(fs, "dir/OUT.CSV", "newer");
  EXPECT_FALSE(fs.get(temporary_name("dir/OUT.CSV", "ZZ0000"))) << "its holder has gone";
}

TEST(AtomicFileTest, TwoReplacementsOfOneFileAtOnceBothCommit) {
  MemoryFileSystem fs;
  fs.put("OUT.CSV", "old");
  AtomicFile first(fs, "OUT.CSV");
  first.write("first");
  AtomicFile second(fs, "OUT.CSV");  // its sweep leaves the first one's temporary alone
  second.write("second");
  first.commit();
  EXPECT_EQ(fs.get("OUT.CSV"), "first");
  second.commit();
  EXPECT_EQ(fs.get("OUT.CSV"), "second");
  EXPECT_EQ(fs.files(), std::vector<std::string>{"OUT.CSV"});
}

TEST(AtomicFileTest, APowerCutLeavesNoTemporaryThatTheNextReplacementKeeps) {
  // Whatever a power cut leaves of a replacement, the next one of the same file leaves only
  // the file.
  for (long n = 1;; ++n) {
    SCOPED_TRACE("power lost at operation " + std::to_string(n));
    FaultyFileSystem fs;
    fs.put("OUT.CSV", "old");
    {
      AtomicFile killed(fs, "OUT.CSV");
      killed.write(std::string(100, 'x'));
      fs.sync(killed.descriptor());
      fs.sync_folder(".");  // its name made durable: a killed run's leftover
      fs.lose_power_at(n);
      try {
        killed.commit();
      } catch (const BasicError&) {
      }
    }
    if (!fs.fault_happened()) break;
    fs.power_on();
    write_file_atomically(fs, "OUT.CSV", "new");
    EXPECT_EQ(fs.files(), std::vector<std::string>{"OUT.CSV"});
  }
}

class HostAtomicFileTest : public ::testing::Test, protected ScratchFolder {
 protected:
  HostAtomicFileTest() : ScratchFolder("recordia-atomic") {}
};

TEST_F(HostAtomicFileTest, APlantedLinkAtTheOldTemporaryNameIsNeverFollowed) {
  put("VICTIM", "untouched");
  put("SET.DAT", "old");
  ASSERT_EQ(::symlink((dir + "/VICTIM").c_str(), (dir + "/SET.DAT.tmp~").c_str()), 0);
  write_file_atomically(posix_file_system(), dir + "/SET.DAT", "new");
  EXPECT_EQ(get("SET.DAT"), "new");
  EXPECT_EQ(get("VICTIM"), "untouched");
}

TEST_F(HostAtomicFileTest, TheNewFileKeepsTheModeOfTheOneItReplaces) {
  put("SET.DAT", "old");
  ::chmod((dir + "/SET.DAT").c_str(), 0600);
  write_file_atomically(posix_file_system(), dir + "/SET.DAT", "new");
  struct stat st;
  ASSERT_EQ(::stat((dir + "/SET.DAT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_TRUE(temporary_files_in(dir).empty());
}


// How the temporaries of the host's replacements are taken for abandoned: by their lock alone,
// whichever process made them, and never anything but a regular file.
TEST_F(HostAtomicFileTest, OnlyTemporariesThatNobodyHoldsAreRemoved) {
  struct Case {
    const char* what;
    std::string name;
    enum { file, held_file, link, folder } kind;
    bool removed;
  };
  const Case cases[] = {
      {"left by a killed run", temporary_name("OUT.CSV", "AB12CD"), Case::file, true},
      {"a replacement still running", temporary_name("OUT.CSV", "HELD00"), Case::held_file, false},
      {"a planted link", temporary_name("OUT.CSV", "LINK00"), Case::link, false},
      {"a folder", temporary_name("OUT.CSV", "DIR000"), Case::folder, false},
      {"a person's file of that shape", "OUT.CSV.tmp~EXPORT", Case::file, false},
  };
  put("VICTIM", "untouched");
  put("OUT.CSV", "old");
  std::vector<int> holders;
  for (const Case& c : cases) {
    const std::string path = dir + "/" + c.name;
    switch (c.kind) {
      case Case::file: put(c.name, "part"); break;
      case Case::held_file:
        put(c.name, "part");
        holders.push_back(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_EQ(::flock(holders.back(), LOCK_EX | LOCK_NB), 0);
        break;
      case Case::link: ASSERT_EQ(::symlink((dir + "/VICTIM").c_str(), path.c_str()), 0); break;
      case Case::folder: ASSERT_EQ(::mkdir(path.c_str(), 0755), 0); break;
    }
  }
  write_file_atomically(posix_file_system(), dir + "/OUT.CSV", "new");
  EXPECT_EQ(get("OUT.CSV"), "new");
  EXPECT_EQ(get("VICTIM"), "untouched");
  for (const Case& c : cases) {
    struct stat st;
    EXPECT_EQ(::lstat((dir + "/" + c.name).c_str(), &st) != 0, c.removed) << c.what;
  }
  for (int fd : holders) ::close(fd);
}

// A replacement in another process: its temporary stays while the process lives, and goes at
// the next replacement once the process is killed.
TEST_F(HostAtomicFileTest, AKilledProcesssTemporaryGoesAtTheNextReplacement) {
  put("OUT.CSV", "old");
  int ready[2];
  int hold[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(hold), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    ::close(hold[1]);
    AtomicFile file(posix_file_system(), dir + "/OUT.CSV");
    file.write("the child's");
    char byte = 'r';
    if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
    const ssize_t got = ::read(hold[0], &byte, 1);  // waits until killed
    ::_exit(got == 0 ? 0 : 1);
  }
  ::close(ready[1]);
  ::close(hold[0]);
  char byte;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(temporary_files_in(dir).size(), 1u);

  write_file_atomically(posix_file_system(), dir + "/OUT.CSV", "new");
  EXPECT_EQ(temporary_files_in(dir).size(), 1u) << "a live process's temporary stays";

  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(temporary_files_in(dir).size(), 1u) << "a killed run leaves its temporary";
  write_file_atomically(posix_file_system(), dir + "/OUT.CSV", "newer");
  EXPECT_TRUE(temporary_files_in(dir).empty());
  EXPECT_EQ(get("OUT.CSV"), "newer");
  ::close(ready[0]);
  ::close(hold[1]);
}

}  // namespace
}  // namespace recordia
