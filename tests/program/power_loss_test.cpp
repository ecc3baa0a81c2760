// Power cuts at every file operation of a program adding a record, saving an edited record,
// deleting one, toggling the colours or replacing text in every record without asking, of an
// import, a restore of the safety copy and a merge of two records, and of the opening that
// takes back a change cut short. What each cut may leave (the writes not yet synced kept or lost
// sector by sector, names not yet made durable kept or lost) is tried in many combinations
// (support/power_cuts.h); in each, the files are their old or their new version once the data
// file is opened again, every record old or new and never torn or lost, no step of the
// history left under way and no temporary file left, the count matching the records, and
// what a change said was done is there.
//
// Then the syncs that the record file, its history and its companion files depend on are left
// out, one place of the program at a time: the same checks must find a loss for every place
// (but the few listed with the reason they are not needed), which shows that they would
// notice a sync missing from the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <string_view>

#include "app/modes/import_mode.h"
#include "app/modes/merge_mode.h"
#include "app/modes/restore_mode.h"
#include "support/power_cuts.h"
#include "support/source_data.h"

namespace recordia::testing {
namespace {

// The data file CARDS with its setup and field-name files. Its records end where a write of a
// record crosses a sector's end: record 2 lies at bytes 300 to 600, an added record 4 at 900
// to 1200.
MemoryFileSystem cards() {
  MemoryFileSystem disk;
  disk.put("RCPR.DAT", source_file("RCPR.DAT"));
  disk.put("CARDS", record("ONE") + record("TWO") + record("THREE"));
  disk.put("CARDS.CNT", "4\r\n");
  disk.put("CARDS.BAK", record("OLD"));  // a safety copy for the restore to put back
  disk.put("CARDS.CNT.BAK", "2\r\n");
  disk.put("rows.csv", "R1,a\r\nR2,b\r\nR3,c\r\n");
  run_program_on(disk, "7");  // writes the setup and field-name files, then quits
  return disk.after_power_cut({});
}

// A command typed at the program: keys until it says it is done (the program then waits for
// the next key), and keys after.
Change command(std::string name, const std::string& keys_to_done, const std::string& keys_after,
               std::vector<std::string> changed) {
  return Change{std::move(name),
                [keys_to_done, keys_after](FaultyFileSystem& fs) {
                  return run_command(fs, keys_to_done, keys_after);
                },
                std::move(changed)};
}

// The import of three rows into CARDS; it is done when it says so by its exit status.
long import_rows(FaultyFileSystem& fs) {
  ::testing::internal::CaptureStderr();
  const int status = import_mode(fs, {"CARDS", "rows.csv"}, "/installed");
  ::testing::internal::GetCapturedStderr();
  return status == 0 ? fs.operations() : kNotDone;
}

// The restore of the safety copy, asked for with --yes; it is done when it says so by its exit
// status.
long restore_copy(FaultyFileSystem& fs) {
  ::testing::internal::CaptureStderr();
  const int status = restore_mode(fs, {"CARDS"}, RestoreOptions{true, {}});
  ::testing::internal::GetCapturedStderr();
  return status == 0 ? fs.operations() : kNotDone;
}

// The merge of record 2 into record 1 of CARDS; it is done when it says so by its exit status.
long merge_records(FaultyFileSystem& fs) {
  ::testing::internal::CaptureStderr();
  const int status = merge_mode(fs, {"CARDS", "1", "2"});
  ::testing::internal::GetCapturedStderr();
  return status == 0 ? fs.operations() : kNotDone;
}

// Esc is \033; 7 at the main menu quits.
std::vector<Change> changes() {
  return {
      command("add", "1NEW\r\r\r\r\r\rS", "\0337", {"CARDS", "CARDS.CNT"}),
      command("save", "211TWO\r\rEX\r\r\r\r\r\rS", "\0337", {"CARDS"}),
      command("delete", "211TWO\r\rDD", "\0337", {"CARDS"}),
      command("colour toggle", "5", "7", {"CARDS.DAT", "CARDS.FLD"}),
      command("unverified replace", "211O~~0\r\r", " 7", {"CARDS", "CARDS.BAK", "CARDS.CNT.BAK"}),
      Change{"import", import_rows, {"CARDS", "CARDS.CNT"}},
      Change{"restore", restore_copy, {"CARDS", "CARDS.CNT"}},
      Change{"merge", merge_records, {"CARDS"}},
  };
}

// The opening of CARDS after a power cut in the middle of the unverified replace: its first
// record rewritten, its step in the history, every pending change kept.
struct Interrupted {
  MemoryFileSystem start;
  Change opening;
};
Interrupted interrupted_replace(const MemoryFileSystem& start) {
  const Change replace = changes()[4];
  // The operation just after the replace's first write of the record file.
  long cut = 0;
  {
    MemoryFileSystem disk = copy_of(start);
    FaultyFileSystem fs(disk);
    fs.fail_when([&](const std::string& operation, const std::string& path) {
      if (cut == 0 && operation == "pwrite" && path.ends_with("CARDS")) cut = fs.operations() + 1;
      return 0;
    });
    replace.run(fs);
  }
  MemoryFileSystem disk = copy_of(start);
  FaultyFileSystem fs(disk);
  fs.lose_power_at(cut);
  replace.run(fs);
  const std::vector<bool> keep_all(disk.pending_changes().size(), true);
  Change opening{"opening after a cut",
                 [](FaultyFileSystem& on) {
                   run_program_on(on, "7");
                   return kNotDone;
                 },
                 {}};
  return {disk.after_power_cut(keep_all), std::move(opening)};
}

TEST(PowerLossTest, EveryFileIsItsOldOrItsNewVersion) {
  const MemoryFileSystem start = cards();
  long cuts = 0, outcomes = 0;
  for (const Change& change : changes()) {
    SCOPED_TRACE(change.name);
    const Reference reference = run_to_the_end(start, change);
    for (const std::string& name : change.changed)
      EXPECT_NE(reference.after.at(name), start.get(name)) << name;
    EXPECT_NE(reference.done_at, kNotDone) << "the change never said it was done";
    const Findings found = explore_power_cuts(start, change, reference);
    // Power was cut at several points of the change, leaving more than its old and its new
    // files.
    EXPECT_GE(found.cuts, static_cast<long>(change.changed.size()));
    EXPECT_GT(found.outcomes, 2);
    std::cout << change.name << ": said it was done at operation " << reference.done_at << " of "
              << reference.operations << "; " << found.cuts << " cuts, " << found.outcomes
              << " outcomes\n";
    for (std::size_t k = 0; k < found.losses.size() && k < 5; ++k) ADD_FAILURE() << found.losses[k];
    EXPECT_EQ(found.losses.size(), 0u);
    cuts += found.cuts;
    outcomes += found.outcomes;
  }
  const Interrupted interrupted = interrupted_replace(start);
  MemoryFileSystem cut = copy_of(interrupted.start);
  ASSERT_TRUE(change_under_way(cut));
  ASSERT_NE(interrupted.start.get("CARDS"), start.get("CARDS"));
  const Reference reference = run_to_the_end(interrupted.start, interrupted.opening);
  EXPECT_EQ(reference.after.at("CARDS"), start.get("CARDS"))
      << "the opening rolls the replace back";
  const Findings found = explore_power_cuts(interrupted.start, interrupted.opening, reference);
  for (std::size_t k = 0; k < found.losses.size() && k < 5; ++k) ADD_FAILURE() << found.losses[k];
  EXPECT_EQ(found.losses.size(), 0u);
  cuts += found.cuts;
  outcomes += found.outcomes;
  std::cout << "power cut at " << cuts << " points, " << outcomes << " outcomes opened\n";
}

// Syncs that no power cut needs, by what they sync and where (without source lines), each
// with the reason: leaving one out loses nothing, and the test says so if that changes or the
// sync is gone.
struct Unneeded {
  std::string_view label;
  std::string_view reason;
};
constexpr Unneeded kUnneeded[] = {
    {"sync of CARDS.HIS in History::sync from History::recover",
     "a step whose taking back is lost is taken back again at the next opening, to the same "
     "records"},
    {"sync of CARDS in RecordFile::sync from append_imported_records",
     "the import's commit syncs the record file again before the step is recorded as done"},
    {"sync of CARDS.HIS in History::sync from History::note_file",
     "it keeps a companion file's old content for taking back a step cut short, and these "
     "checks let a file of a change that never said it was done be old or new (a count is set "
     "right at every opening)"},
};

// The label without its source lines: "sync of CARDS in RecordFile::sync from ...".
std::string without_lines(std::string label) {
  for (std::size_t open; (open = label.find(" (")) != std::string::npos;)
    label.erase(open, label.find(')', open) + 1 - open);
  return label;
}

TEST(PowerLossTest, EverySyncOfTheDataFilesIsNeeded) {
  if (!places_can_be_named()) GTEST_SKIP() << "syncs are told apart by their places in the code";
  const MemoryFileSystem start = cards();
  const Interrupted interrupted = interrupted_replace(start);
  struct Run {
    const MemoryFileSystem& start;
    Change change;
  };
  std::vector<Run> runs;
  for (const Change& change : changes()) runs.push_back({start, change});
  runs.push_back({interrupted.start, interrupted.opening});

  // Each place that syncs, with the changes it syncs in, and whether leaving its syncs out of
  // one of them lost something.
  std::map<std::string, std::vector<std::string>> unnoticed;
  std::set<std::string> noticed;
  for (const Run& run : runs) {
    const Reference reference = run_to_the_end(run.start, run.change);
    for (const SyncPoint& sync : reference.syncs) {
      if (noticed.contains(sync.label)) continue;
      Exploration exploration;
      exploration.leave_out = sync.label;
      exploration.first_cut = sync.operation + 1;
      exploration.stop_at_first_loss = true;
      if (explore_power_cuts(run.start, run.change, reference, exploration).losses.empty()) {
        unnoticed[sync.label].push_back(run.change.name);
      } else {
        noticed.insert(sync.label);
        unnoticed.erase(sync.label);
      }
    }
  }
  for (const Unneeded& unneeded : kUnneeded) {
    const auto it = std::find_if(unnoticed.begin(), unnoticed.end(), [&](const auto& entry) {
      return without_lines(entry.first) == unneeded.label;
    });
    EXPECT_NE(it, unnoticed.end()) << unneeded.label << " is needed after all, or is gone";
    if (it != unnoticed.end()) unnoticed.erase(it);
  }
  for (const auto& [label, where] : unnoticed) {
    std::string in;
    for (const std::string& name : where) in += " " + name + ";";
    ADD_FAILURE() << label << " can be left out of every change it is in ("
                  << in.substr(1, in.size() - 2) << ") and no loss is found";
  }
  EXPECT_GE(noticed.size(), 6u);
  for (const std::string& label : noticed) std::cout << "needed: " << label << "\n";
}

}  // namespace
}  // namespace recordia::testing
