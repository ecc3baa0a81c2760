// The file-system seam: the in-memory file system's durability model (what a power cut
// keeps), the fault-injecting one, and atomic replacement over both it and the host's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>

#include "platform/atomic_file.h"
#include "platform/file_services.h"
#include "platform/jumps.h"
#include "support/scratch_folder.h"
#include "support/temporary_files.h"
#include "testing/faulty_file_system.h"

namespace recordia {
namespace {

// Gives 0 or the error of the open, write or close that failed. It never syncs the folder, so
// whether the new name lasts is left to the caller.
int write_new(FileSystem& fs, const std::string& path, const std::string& bytes, bool synced) {
  const int fd = fs.open(path, kOpenWrite | kOpenCreate | kOpenTruncate);
  if (fd < 0) return fd;
  if (int rc = write_all(fs, fd, bytes.data(), bytes.size())) return rc;
  if (synced) fs.sync(fd);
  return fs.close(fd);
}

// A file's content and its name become durable separately: sync covers the content, sync_folder
// the name. A file lasts whole only when both were done.
TEST(MemoryFileSystemTest, APowerCutKeepsWhatWasSyncedOnly) {
  struct Case {
    const char* what;
    bool sync_file;
    bool sync_folder;
    // No value means that the file is gone, while an empty string means that its name lasted
    // without its content.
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
    // Before the cut, unsynced bytes read back like any others, so a difference afterwards comes
    // from lose_power alone.
    EXPECT_EQ(fs.get("X"), "new");
    fs.lose_power();
    EXPECT_EQ(fs.get("X"), c.after_cut);
  }
}

TEST(MemoryFileSystemTest, ARenameLastsOnlyOnceItsFolderIsSynced) {
  MemoryFileSystem fs;
  // Files made by put count as durable already: both come back after the cut below without a sync.
  fs.put("OLD", "old");
  fs.put("NEW", "new");
  ASSERT_EQ(fs.rename("NEW", "OLD"), 0);
  fs.lose_power();
  EXPECT_EQ(fs.get("OLD"), "old");
  EXPECT_EQ(fs.get("NEW"), "new");
  // The cut undid the first rename, so it is made again, this time with the folder synced.
  ASSERT_EQ(fs.rename("NEW", "OLD"), 0);
  ASSERT_EQ(fs.sync_folder("."), 0);
  fs.lose_power();
  EXPECT_EQ(fs.get("OLD"), "new");
  EXPECT_EQ(fs.get("NEW"), std::nullopt);
}

// What a power cut may leave of changes made since the last syncs: each pending change (a
// sector's part of a write, a change of length, a name) kept or lost, a file's kept writes
// applied in the order they were made.
TEST(MemoryFileSystemTest, APowerCutKeepsOrLosesEachPendingChange) {
  using Files = std::map<std::string, std::string>;
  struct Outcome {
    std::vector<bool> keep;
    Files files;
  };
  struct Case {
    const char* what;
    std::function<void(MemoryFileSystem&)> change;  // on X = "old", durable
    std::vector<std::string> pending;
    std::vector<Outcome> outcomes;
  };
  auto write_at = [](MemoryFileSystem& fs, const std::string& path, std::uint64_t offset,
                     const std::string& bytes) {
    const int fd = fs.open(path, kOpenWrite | kOpenCreate);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write_all_at(fs, fd, bytes.data(), bytes.size(), offset), 0);
    fs.close(fd);
  };
  const std::string a600(600, 'a'), b200(200, 'b');
  const Case cases[] = {
      {"a write",
       [&](MemoryFileSystem& fs) { write_at(fs, "X", 0, "NEW"); },
       {"X: bytes 0 to 3 written"},
       {{{}, {{"X", "old"}}}, {{true}, {{"X", "NEW"}}}}},
      {"two writes of the same bytes, kept in their order",
       [&](MemoryFileSystem& fs) {
         write_at(fs, "X", 0, "111");
         write_at(fs, "X", 0, "222");
       },
       {"X: bytes 0 to 3 written", "X: bytes 0 to 3 written"},
       {{{true, false}, {{"X", "111"}}},
        {{false, true}, {{"X", "222"}}},
        {{true, true}, {{"X", "222"}}}}},
      {"a write across a sector's end, torn",
       [&](MemoryFileSystem& fs) {
         write_at(fs, "X", 0, a600);
         fs.sync(fs.open("X", kOpenRead));
         write_at(fs, "X", 400, b200);
       },
       {"X: bytes 400 to 512 written", "X: bytes 512 to 600 written"},
       {{{true, false}, {{"X", a600.substr(0, 400) + b200.substr(0, 112) + a600.substr(512)}}},
        {{false, true}, {{"X", a600.substr(0, 512) + b200.substr(112)}}}}},
      {"a write past the end, its gap NUL",
       [&](MemoryFileSystem& fs) { write_at(fs, "X", 5, "z"); },
       {"X: bytes 5 to 6 written"},
       {{{true}, {{"X", std::string("old\0\0z", 6)}}}}},
      {"a truncation",
       [&](MemoryFileSystem& fs) {
         const int fd = fs.open("X", kOpenWrite);
         fs.truncate(fd, 1);
         fs.close(fd);
       },
       {"X: length set to 1"},
       {{{}, {{"X", "old"}}}, {{true}, {{"X", "o"}}}}},
      {"a new file synced, its name not",
       [&](MemoryFileSystem& fs) {
         write_at(fs, "Y", 0, "y");
         fs.sync(fs.open("Y", kOpenRead));
       },
       {"name Y made"},
       {{{}, {{"X", "old"}}}, {{true}, {{"X", "old"}, {"Y", "y"}}}}},
      {"a rename over a file: each name on its own",
       [&](MemoryFileSystem& fs) {
         fs.put("T", "new");
         fs.rename("T", "X");
       },
       {"name T removed", "name X given another file"},
       {{{}, {{"T", "new"}, {"X", "old"}}},
        {{false, true}, {{"T", "new"}, {"X", "new"}}},
        {{true, true}, {{"X", "new"}}},
        {{true, false}, {{"X", "old"}}}}},
      {"a name removed and its folder synced: nothing pending",
       [&](MemoryFileSystem& fs) {
         fs.remove("X");
         fs.sync_folder(".");
       },
       {},
       {{{}, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem fs;
    fs.put("X", "old");
    c.change(fs);
    EXPECT_EQ(fs.pending_changes(), c.pending);
    for (const Outcome& outcome : c.outcomes) {
      const MemoryFileSystem after = fs.after_power_cut(outcome.keep);
      Files files;
      for (const std::string& name : after.files()) files[name] = *after.get(name);
      EXPECT_EQ(files, outcome.files);
      EXPECT_TRUE(after.pending_changes().empty()) << "all of it is durable";
    }
  }
}

TEST(MemoryFileSystemTest, AnOutcomeOfAPowerCutLeavesTheFileSystemAsItWas) {
  MemoryFileSystem fs;
  fs.put("X", "old");
  const int fd = fs.open("X", kOpenReadWrite);
  ASSERT_EQ(fs.pwrite(fd, "NEW", 3, 0), 3);
  MemoryFileSystem kept = fs.after_power_cut({true});
  ASSERT_EQ(kept.pwrite(kept.open("X", kOpenWrite), "k", 1, 0), 1);
  EXPECT_EQ(fs.get("X"), "NEW");
  EXPECT_EQ(fs.pending_changes().size(), 1u);
  EXPECT_EQ(fs.pwrite(fd, "N", 1, 0), 1) << "its descriptors stay open";
  fs.lose_power();
  EXPECT_EQ(fs.get("X"), "old");
  EXPECT_EQ(fs.pwrite(fd, "N", 1, 0), -EBADF) << "a power cut closes every descriptor";
}

// The lock belongs to a descriptor and not to the process, so a second open of the same file is
// refused. The refusal comes at once as an error; lock does not wait.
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
  // Removing one name lowers the count of links, and the file lives on under the other.
  ASSERT_EQ(fs.remove("D/S"), 0);
  ASSERT_EQ(fs.status_of("D/R", r), 0);
  EXPECT_EQ(r.links, 1u);
  std::string real;
  // The doubled slash is folded into one, so two spellings of a path compare equal.
  EXPECT_EQ(fs.real_path("D//R", real), 0);
  EXPECT_EQ(real, "D/R");
  EXPECT_EQ(fs.real_path("D/S", real), -ENOENT);
}

TEST(FaultyFileSystemTest, FailsOnceOrLosesPowerForGood) {
  MemoryFileSystem disk;
  FaultyFileSystem fs(disk);
  disk.put("X", "old");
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
  EXPECT_EQ(disk.get("X"), "old");  // the unsynced "n" is gone
}

TEST(FaultyFileSystemTest, LeavesOutTheChosenSyncsAndTellsWhereEachCallCameFrom) {
  MemoryFileSystem disk;
  FaultyFileSystem fs(disk);
  disk.put("X", "old");
  std::vector<std::string> asked;
  std::vector<const void*> callers;
  fs.fail_when([&](const std::string& operation, const std::string& path) {
    asked.push_back(operation + " " + path);
    callers.push_back(fs.caller());
    return 0;
  });
  fs.leave_out_syncs(
      [](const std::string& operation, const std::string&) { return operation == "sync_folder"; });
  const int fd = fs.open("X", kOpenReadWrite);
  ASSERT_EQ(write_all_at(fs, fd, "new", 3, 0), 0);
  for (int i = 0; i < 2; ++i) ASSERT_EQ(fs.sync(fd), 0);  // one place, twice
  ASSERT_EQ(fs.sync(fd), 0);                              // another place
  const int made = fs.open("Y", kOpenWrite | kOpenCreate);
  ASSERT_EQ(fs.sync(made), 0);
  EXPECT_EQ(fs.sync_folder("."), 0) << "a sync left out still reports success";
  EXPECT_EQ(asked, (std::vector<std::string>{"open X", "pwrite X", "sync X", "sync X", "sync X",
                                             "open Y", "sync Y", "sync_folder ."}));
  EXPECT_EQ(callers[2], callers[3]);
  EXPECT_NE(callers[3], callers[4]);
  disk.lose_power();
  EXPECT_EQ(disk.get("X"), "new") << "the file's syncs were made";
  EXPECT_EQ(disk.get("Y"), std::nullopt) << "the folder's was left out";
}

// Over the host's file system: faults by operation and path, and no power to cut.
TEST(FaultyFileSystemTest, FailsTheHostsOperationsWhereTheFaultSays) {
  ScratchFolder scratch("recordia-faulty");
  const std::string file = scratch.dir + "/F";
  scratch.put("F", "host");
  FaultyFileSystem fs(posix_file_system(),
                      [&](const std::string& operation, const std::string& path) {
                        return operation == "pwrite" && path == file ? ENOSPC : 0;
                      });
  const int fd = fs.open(file, kOpenReadWrite);
  ASSERT_GE(fd, 0);
  char bytes[4];
  EXPECT_EQ(fs.pread(fd, bytes, 4, 0), 4);
  EXPECT_EQ(fs.pwrite(fd, "x", 1, 0), -ENOSPC);
  EXPECT_EQ(fs.close(fd), 0);
  EXPECT_EQ(scratch.get("F"), "host");
  EXPECT_THROW(fs.lose_power_at(1), std::logic_error);
}

TEST(AtomicFileTest, ReplacesDurablyAndLeavesNoTemporaryFile) {
  MemoryFileSystem fs;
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
    MemoryFileSystem disk;
    FaultyFileSystem fs(disk);
    disk.put("SET.DAT", "old");
    fs.lose_power_at(n);
    try {
      write_file_atomically(fs, "SET.DAT", "new");
    } catch (const BasicError&) {
    }
    if (!fs.fault_happened()) break;
    // Whatever the cut keeps of what was not durable yet, the file is old or new, and the next
    // replacement leaves no temporary file.
    const std::size_t pending = disk.pending_changes().size();
    ASSERT_LE(pending, 10u);
    for (unsigned bits = 0; bits < (1u << pending); ++bits) {
      std::vector<bool> keep(pending);
      for (std::size_t k = 0; k < pending; ++k) keep[k] = (bits >> k) & 1u;
      MemoryFileSystem after = disk.after_power_cut(keep);
      const std::optional<std::string> kept = after.get("SET.DAT");
      EXPECT_TRUE(kept == "old" || kept == "new") << bits;
      write_file_atomically(after, "SET.DAT", "newer");
      EXPECT_EQ(after.files(), std::vector<std::string>{"SET.DAT"}) << bits;
    }
    fs.power_on();
    const std::optional<std::string> now = disk.get("SET.DAT");
    EXPECT_TRUE(now == "old" || now == "new");
    EXPECT_EQ(disk.files().size(), 1u) << "no temporary file survives";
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
      {temporary_name("dir/OUT.CSV", "AB12CD"), false, true},     // left by a killed run
      {temporary_name("dir/OUT.CSV", "ZZ0000"), true, false},     // of a replacement still running
      {temporary_name("dir/OTHER.CSV", "AB12CD"), false, false},  // another file's
      {"dir/OUT.CSV.tmp~ab12cd", false, false},                   // no temporary name
      {"dir/OUT.CSV.tmp~AB12CD9", false, false},
      {"dir/OUT.CSV.tmp~EXPORT", false, false},  // a person's file: no check characters
      {wrong_check, false, false},
      {temporary_name("OUT.CSV", "AB12CD"), false, false},  // another folder's
  };
  MemoryFileSystem fs;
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

// Each replacement writes to a temporary of its own, so neither spoils the other's bytes. The
// commits decide the outcome: the target holds whatever was committed last.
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
    MemoryFileSystem disk;
    FaultyFileSystem fs(disk);
    disk.put("OUT.CSV", "old");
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
    EXPECT_EQ(disk.files(), std::vector<std::string>{"OUT.CSV"});
  }
}

// Runs against the real file system in a scratch folder, whose dir, put and get come from the base
// class.
class HostAtomicFileTest : public ::testing::Test, protected ScratchFolder {
 protected:
  HostAtomicFileTest() : ScratchFolder("recordia-atomic") {}
};

TEST_F(HostAtomicFileTest, APlantedLinkAtTheOldTemporaryNameIsNeverFollowed) {
  put("VICTIM", "untouched");
  put("SET.DAT", "old");
  // Opening this fixed name for writing would follow the link and overwrite VICTIM, so VICTIM
  // shows whether the name was used.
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
  // The mask drops the file type, which st_mode holds beside the permissions.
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
      case Case::file:
        put(c.name, "part");
        break;
      case Case::held_file:
        put(c.name, "part");
        holders.push_back(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_EQ(::flock(holders.back(), LOCK_EX | LOCK_NB), 0);
        break;
      case Case::link:
        ASSERT_EQ(::symlink((dir + "/VICTIM").c_str(), path.c_str()), 0);
        break;
      case Case::folder:
        ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
        break;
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
  // Two pipes keep the processes in step: ready tells the parent that the temporary exists, and
  // hold keeps the child waiting with its file open.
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
    // Sent only after the file was made and written, so the parent cannot count temporaries too
    // early.
    if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
    // The parent writes nothing to this pipe, so the read blocks. Should the parent die, its end
    // closes, the read gives 0 and the child leaves instead of waiting for ever.
    const ssize_t got = ::read(hold[0], &byte, 1);  // waits until killed
    ::_exit(got == 0 ? 0 : 1);
  }
  ::close(ready[1]);
  ::close(hold[0]);
  char byte;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(temporary_files_in(dir).size(), 1u);

  // The child still holds its lock, so this replacement must pass over the child's temporary and
  // clear only its own.
  write_file_atomically(posix_file_system(), dir + "/OUT.CSV", "new");
  EXPECT_EQ(temporary_files_in(dir).size(), 1u) << "a live process's temporary stays";

  ::kill(child, SIGKILL);
  int status = 0;
  // SIGKILL lets no destructor run, so the temporary stays behind. Waiting for the child makes
  // sure that its descriptors are closed and the lock is free before the next replacement looks.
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
