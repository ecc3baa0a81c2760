// The file-system seam: the in-memory file system's durability model (what a power cut
// keeps), the fault-injecting one, and atomic replacement over both it and the host's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/faulty_file_system.h"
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

}  // namespace
}  // namespace recordia
