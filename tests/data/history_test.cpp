// The history of a data file: each kind of step taken back and put back byte for byte, the
// same under a power cut at every operation of the undo and the redo, what binds a history to
// its record file, a damaged history, the syncs a step costs, and the size limit.
#include "data/history.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>

#include "data/data_file.h"
#include "data/data_file_lock.h"
#include "data/history_step.h"
#include "data/history_undo.h"
#include "data/safety_copy.h"
#include "data/setup_file.h"
#include "platform/jumps.h"
#include "support/source_data.h"
#include "testing/faulty_file_system.h"
#include "testing/memory_file_system.h"

namespace recordia {
namespace {

using testing::record;
using testing::source_file;
using Files = std::map<std::string, std::string>;

// Every file but the history itself.
Files data_files(const MemoryFileSystem& fs) {
  Files out;
  for (const std::string& name : fs.files())
    if (name.find(".HIS") == std::string::npos) out[name] = *fs.get(name);
  return out;
}

std::string records(int count, const std::string& prefix = "R") {
  std::string out;
  for (int k = 1; k <= count; ++k) out += record(prefix + std::to_string(k));
  return out;
}

// A data file CARDS of `count` records, loaded, its files complete.
void make_cards(MemoryFileSystem& fs, int count) {
  fs.put("RCPR.DAT", source_file("RCPR.DAT"));
  fs.put("CARDS", records(count));
  fs.put("CARDS.CNT", std::to_string(count + 1) + "\r\n");
  StandaloneDataFile data(fs, "CARDS", "");
  data.file.load(OpenMode::read_write);
}

// Runs a change on a loaded CARDS that holds its lock.
void change(FileSystem& fs, const std::function<void(DataFile&)>& what) {
  std::optional<DataFileLock> lock = lock_data_file(fs, "CARDS");
  ASSERT_TRUE(lock);
  StandaloneDataFile data(fs, "CARDS", "");
  data.file.lock = std::move(lock);
  data.file.load(OpenMode::read_write);
  what(data.file);
  data.file.close_all_files();
}

std::vector<std::string> undo(FileSystem& fs, long n = 1) {
  std::vector<std::string> lines;
  change(fs, [&](DataFile& file) { lines = undo_steps(file, n); });
  return lines;
}

std::vector<std::string> redo(FileSystem& fs, long n = 1) {
  std::vector<std::string> lines;
  change(fs, [&](DataFile& file) { lines = redo_steps(file, n); });
  return lines;
}

struct StepCase {
  const char* what;
  std::function<void(DataFile&)> run;
};

const std::vector<StepCase>& step_cases() {
  static const std::vector<StepCase> cases = {
      {"add",
       [](DataFile& f) {
         f.append_record({"NEW", "", "", "", "", ""});
       }},
      {"save",
       [](DataFile& f) {
         f.records.open("CARDS");
         HistoryStep step(f, "save record 2");
         f.records.write(2, {"EDITED", "X", "", "", "", ""});
         step.commit();
       }},
      {"delete",
       [](DataFile& f) {
         f.records.open("CARDS");
         HistoryStep step(f, "delete record 1");
         f.records.write(1, {"", "", "", "", "", ""});
         step.commit();
       }},
      {"import",
       [](DataFile& f) {
         HistoryStep step(f, "import rows.csv");
         f.records.open("CARDS");
         f.records.begin_batch();
         f.records.write_records(f.state.next_record_number, records(40, "I"));
         f.records.sync();
         f.state.next_record_number += 40;
         f.write_count_file();
         f.records.commit_changes();
         f.records.close();
         step.commit();
       }},
      {"rewrite of every record (a replace without asking)",
       [](DataFile& f) {
         f.records.open("CARDS");
         f.records.begin_batch(true, "replace R~~Q", kStepMadeSafetyCopy);
         for (long n = 1; n < f.state.next_record_number; ++n)
           f.records.write_bytes(n, record("Q" + std::to_string(n)));
         f.records.close();
       }},
      {"a cut",
       [](DataFile& f) {
         HistoryStep step(f, "cut");
         f.records.open("CARDS");
         f.records.cut_to(3 * 300 + 7);
         f.records.close();
         f.state.next_record_number = 4;
         f.write_count_file();
         step.commit();
       }},
      {"colours",
       [](DataFile& f) {
         HistoryStep step(f, "colours");
         f.state.colour_scheme_number = 5;
         f.state.normal_colours = {0, 15};
         save_settings(f);
         step.commit();
       }},
      {"field names",
       [](DataFile& f) {
         f.state.user_field_names[0] = "SURNAME ";
         save_settings(f);
       }},
      {"restore",
       [](DataFile& f) {
         RestoredCopy done;
         restore_safety_copy(f, done);
       }},
  };
  return cases;
}

TEST(HistoryTest, EachKindOfStepIsTakenBackAndPutBackByteForByte) {
  for (const StepCase& c : step_cases()) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem fs;
    make_cards(fs, 6);
    fs.put("CARDS.BAK", records(2, "B"));
    fs.put("CARDS.CNT.BAK", "3\r\n");
    const Files before = data_files(fs);
    change(fs, c.run);
    const Files after = data_files(fs);
    ASSERT_NE(after, before);
    ASSERT_EQ(undo(fs).size(), 1u);
    EXPECT_EQ(data_files(fs), before);
    ASSERT_EQ(redo(fs).size(), 1u);
    EXPECT_EQ(data_files(fs), after);
    // The undo of the redo, and of an undo: the history is a log of steps like any other.
    undo(fs);
    EXPECT_EQ(data_files(fs), before);
  }
}

TEST(HistoryTest, NothingToUndoOrRedoChangesNothing) {
  MemoryFileSystem fs;
  make_cards(fs, 2);
  const Files before = data_files(fs);
  EXPECT_THROW(undo(fs), HistoryRefused);
  EXPECT_THROW(redo(fs), HistoryRefused);
  change(fs, step_cases()[0].run);
  undo(fs);
  EXPECT_THROW(undo(fs), HistoryRefused);
  EXPECT_EQ(data_files(fs), before);
  // A new change after an undo drops the redo, as editors do.
  change(fs, step_cases()[1].run);
  EXPECT_THROW(redo(fs), HistoryRefused);
}

TEST(HistoryTest, UndoOfSeveralStepsAndAFileChangedByOtherMeans) {
  MemoryFileSystem fs;
  make_cards(fs, 3);
  const Files start = data_files(fs);
  change(fs, step_cases()[0].run);
  change(fs, step_cases()[1].run);
  const Files two = data_files(fs);
  EXPECT_EQ(undo(fs, 5).size(), 2u);
  EXPECT_EQ(data_files(fs), start);
  EXPECT_EQ(redo(fs, 2).size(), 2u);
  EXPECT_EQ(data_files(fs), two);
  // A record rewritten behind the history's back: the undo refuses and changes nothing.
  const int fd = fs.open("CARDS", kOpenReadWrite);
  const std::string other = record("BY HAND");
  ASSERT_EQ(write_all_at(fs, fd, other.data(), other.size(), 300), 0);
  fs.close(fd);
  const Files by_hand = data_files(fs);
  const std::string history = *fs.get("CARDS.HIS");
  EXPECT_THROW(undo(fs), HistoryRefused);
  EXPECT_EQ(data_files(fs), by_hand);
  EXPECT_EQ(*fs.get("CARDS.HIS"), history) << "a refused undo left a trace";
}

// A power cut at every operation of an undo and of a redo: once the data file is opened
// again, the files are as before the undo (or redo) or as after it, never a mix.
TEST(HistoryTest, UndoAndRedoSurviveAPowerCutAtEveryOperation) {
  for (const bool redoing : {false, true}) {
    SCOPED_TRACE(redoing ? "redo" : "undo");
    const std::string from = records(5, redoing ? "R" : "Q");
    const std::string to = records(5, redoing ? "Q" : "R");
    long cuts = 0;
    for (long n = 1; n < 2000; ++n) {
      SCOPED_TRACE("power lost at operation " + std::to_string(n));
      MemoryFileSystem disk;
      FaultyFileSystem fs(disk);
      make_cards(disk, 5);
      change(fs, step_cases()[4].run);  // the rewrite of every record
      if (redoing) undo(fs);
      ASSERT_EQ(*disk.get("CARDS"), from);
      fs.lose_power_at(n);
      try {
        redoing ? redo(fs) : undo(fs);
      } catch (const BasicError&) {
      } catch (const HistoryRefused&) {
      }
      if (!fs.fault_happened()) {
        EXPECT_EQ(*disk.get("CARDS"), to);
        break;
      }
      ++cuts;
      fs.power_on();
      change(fs, [](DataFile&) {});  // the open that takes back what the cut left
      const std::string cards = *disk.get("CARDS");
      EXPECT_TRUE(cards == from || cards == to) << "records torn or lost";
      EXPECT_EQ(*disk.get("CARDS.CNT"), "6\r\n");
    }
    EXPECT_GT(cuts, 10);
  }
}

TEST(HistoryTest, AHistoryOfAnotherFileIsSetAsideAndNeverApplied) {
  MemoryFileSystem fs;
  make_cards(fs, 2);
  change(fs, step_cases()[0].run);
  // A copy put back in place of the record file: another file, whatever its name.
  const std::string now = *fs.get("CARDS");
  fs.remove("CARDS");
  fs.put("CARDS", now);
  std::optional<DataFileLock> lock = lock_data_file(fs, "CARDS");
  ASSERT_TRUE(lock);
  ASSERT_EQ(lock->notes().size(), 1u);
  EXPECT_EQ(lock->notes()[0],
            "the history CARDS.HIS belongs to another record file; it was set aside as "
            "CARDS.HIS.1 and a new one begun");
  EXPECT_EQ(*fs.get("CARDS"), now);
  EXPECT_TRUE(fs.get("CARDS.HIS.1"));
}

TEST(HistoryTest, AnUnfinishedStepIsTakenBackAtTheNextOpenAndSaysSo) {
  MemoryFileSystem fs;
  make_cards(fs, 2);
  const Files before = data_files(fs);
  {
    // An import of 1,200 records killed before its end: its step stays unfinished.
    RecordFile file(fs);
    file.open("CARDS");
    file.begin_batch(false, "import big.csv");
    file.write_records(3, records(1200, "I"));
    History* history = file.history_of("CARDS");
    history->sync();
    history->leave();
  }
  std::optional<DataFileLock> lock = lock_data_file(fs, "CARDS");
  ASSERT_TRUE(lock);
  ASSERT_EQ(lock->notes().size(), 1u);
  EXPECT_EQ(lock->notes()[0], "an unfinished import big.csv of 1,200 records was taken back");
  EXPECT_EQ(data_files(fs), before);
}

TEST(HistoryTest, ADamagedHistoryIsCutOrSetAsideAndTheRecordsStay) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    std::string note;  // the first line taking the lock says
    bool kept;         // true: the last step is taken back, false: the files stay
  };
  // A step whose frames are damaged before its end is taken back as one cut short (its old
  // records come before any write of it), so the files are as the step before left them; one
  // whose commit frame alone is damaged has every write on disk as its end frame says, and is
  // completed. The last step is an add: its new record, its end (21 bytes), its commit (21).
  const Case cases[] = {
      {"a byte of the new record flipped", [](std::string& h) { h[h.size() - 42 - 100] ^= 1; },
       "an unfinished add record 3 of 1 record was taken back", true},
      {"a byte of the commit flipped", [](std::string& h) { h[h.size() - 10] ^= 1; }, "", false},
      {"the commit torn", [](std::string& h) { h.resize(h.size() - 5); }, "", false},
      {"a header of a newer version or damaged", [](std::string& h) { h[8] = 9; },
       "the history CARDS.HIS is damaged at its start; it was set aside as CARDS.HIS.1", false},
      {"not a history", [](std::string& h) { h = "hello"; },
       "the history CARDS.HIS is damaged at its start; it was set aside as CARDS.HIS.1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem fs;
    make_cards(fs, 2);
    change(fs, step_cases()[1].run);  // step 1
    const Files one = data_files(fs);
    change(fs, step_cases()[0].run);  // step 2
    const Files now = data_files(fs);
    std::string history = *fs.get("CARDS.HIS");
    c.damage(history);
    fs.put("CARDS.HIS", history);
    const bool set_aside = c.note.find("set aside") != std::string::npos;
    {
      std::optional<DataFileLock> lock = lock_data_file(fs, "CARDS");
      ASSERT_TRUE(lock);
      if (c.note.empty()) {
        EXPECT_TRUE(lock->notes().empty());
      } else {
        ASSERT_FALSE(lock->notes().empty());
        EXPECT_EQ(lock->notes()[0].substr(0, c.note.size()), c.note);
      }
    }
    EXPECT_EQ(data_files(fs), c.kept ? one : now);
    if (set_aside) {
      EXPECT_THROW(undo(fs), HistoryRefused);
    } else {
      EXPECT_EQ(undo(fs).size(), 1u);  // the step before, or the add completed
    }
  }
  MemoryFileSystem fs;
  make_cards(fs, 2);
  fs.make_fifo("CARDS.HIS");
  try {
    lock_data_file(fs, "CARDS");
    ADD_FAILURE() << "a named pipe taken for a history";
  } catch (const BasicError& error) {
    EXPECT_EQ(error.number, 75);
  }
}

// A file system that counts the syncs and folder listings made.
class CountingFileSystem : public MemoryFileSystem {
 public:
  int sync(int fd) override {
    ++syncs;
    return MemoryFileSystem::sync(fd);
  }
  int sync_folder(const std::string& path) override {
    ++syncs;
    return MemoryFileSystem::sync_folder(path);
  }
  int list_folder(const std::string& path, std::vector<std::string>& names) override {
    ++listings;
    return MemoryFileSystem::list_folder(path, names);
  }
  long syncs = 0, listings = 0;
};

TEST(HistoryTest, AStepCostsFewSyncsHoweverManyRecordsItWrites) {
  struct Case {
    const char* what;
    int records;
    std::function<void(DataFile&)> run;
    long most_syncs;
  };
  const Case cases[] = {
      {"an add", 10, step_cases()[0].run, 4},
      {"a save", 10, step_cases()[1].run, 4},
      {"a rewrite of 50,000 records", 50000, step_cases()[4].run, 12},
      {"an import", 10, step_cases()[3].run, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CountingFileSystem fs;
    make_cards(fs, c.records);
    std::optional<DataFileLock> lock = lock_data_file(fs, "CARDS");
    StandaloneDataFile data(fs, "CARDS", "");
    data.file.lock = std::move(lock);
    data.file.load(OpenMode::read_write);
    data.file.history()->steps();  // the history is read once, at the first step
    c.run(data.file);              // makes the history file (its first sync)
    fs.syncs = fs.listings = 0;
    c.run(data.file);
    EXPECT_LE(fs.syncs, c.most_syncs);
    EXPECT_EQ(fs.listings, 0);
  }
}

TEST(HistoryTest, TheOldestWholeStepsGoPastTheSizeLimit) {
  ::setenv("RECORDIA_HISTORY_LIMIT", "20K", 1);
  MemoryFileSystem fs;
  make_cards(fs, 2);
  for (int k = 0; k < 100; ++k) change(fs, step_cases()[0].run);
  ::unsetenv("RECORDIA_HISTORY_LIMIT");
  EXPECT_LE(fs.get("CARDS.HIS")->size(), 20u * 1024);
  History history(fs, "/CARDS");
  std::string real;
  ASSERT_EQ(fs.real_path("CARDS", real), 0);
  History bound(fs, real);
  const std::vector<HistoryStepInfo>& steps = bound.steps();
  ASSERT_FALSE(steps.empty());
  EXPECT_GT(steps.front().begin.step, 1u);
  EXPECT_EQ(steps.back().begin.step, 100u);
  const std::string before_last = *fs.get("CARDS");
  undo(fs);
  EXPECT_EQ(fs.get("CARDS")->size(), before_last.size() - 300);
}

// A history trimmed by the program that wrote it knows the steps a new reading of the file
// finds, at the same offsets, and takes the newest back from them.
TEST(HistoryTest, AHistoryTrimmedWhileOpenKnowsWhatTheFileHolds) {
  ::setenv("RECORDIA_HISTORY_LIMIT", "20K", 1);
  MemoryFileSystem fs;
  make_cards(fs, 2);
  std::vector<HistoryStepInfo> known;
  change(fs, [&](DataFile& file) {
    for (int k = 0; k < 60; ++k) {
      step_cases()[0].run(file);
      step_cases()[1].run(file);
    }
    ASSERT_NE(file.history(), nullptr);
    known = file.history()->steps();
  });
  ::unsetenv("RECORDIA_HISTORY_LIMIT");
  EXPECT_LE(fs.get("CARDS.HIS")->size(), 20u * 1024);
  std::string real;
  ASSERT_EQ(fs.real_path("CARDS", real), 0);
  History read(fs, real);
  const std::vector<HistoryStepInfo>& steps = read.steps();
  ASSERT_EQ(steps.size(), known.size());
  ASSERT_GT(steps.front().begin.step, 1u);
  for (std::size_t k = 0; k < steps.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(steps[k].begin.step, known[k].begin.step);
    EXPECT_EQ(steps[k].offset, known[k].offset);
    EXPECT_EQ(steps[k].end_offset, known[k].end_offset);
    EXPECT_EQ(steps[k].committed, known[k].committed);
    ASSERT_EQ(steps[k].records.size(), known[k].records.size());
    for (std::size_t r = 0; r < steps[k].records.size(); ++r)
      EXPECT_EQ(steps[k].records[r].payload_offset, known[k].records[r].payload_offset);
  }
  // Taken back by the program that trimmed it: the record saved last is as before.
  const std::string saved = *fs.get("CARDS");
  change(fs, [&](DataFile& file) {
    ::setenv("RECORDIA_HISTORY_LIMIT", "20K", 1);
    step_cases()[1].run(file);
    ::unsetenv("RECORDIA_HISTORY_LIMIT");
    EXPECT_EQ(undo_steps(file, 1).empty(), false);
  });
  EXPECT_EQ(*fs.get("CARDS"), saved);
}

}  // namespace
}  // namespace recordia
