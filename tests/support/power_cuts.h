// Power cuts at every point of a change of the data file CARDS, for crash tests. A change (a
// program command, an import, the opening that rolls back a change cut short) runs on the
// in-memory file system from a set of files, and the power is cut just before each of its
// operations in turn and once after its end. At each cut the pending changes (the writes not
// yet synced, sector by sector, and the names not yet made durable by a folder sync) are
// kept or lost in a bounded set of combinations (power_cut_choices), and for each distinct set
// of files a cut can leave:
//   - before any opening, every file is as it was before the change or as the change leaves
//     it, but the history, replacements' temporary files, and the record file and its
//     companion files while a step of the history is under way;
//   - a program that then opens CARDS finds every file so, the record file included (never a
//     torn record or a part of a change), no step left under way, its count right and
//     nothing left behind;
//   - where the change had said it was done before the power went, every file it changes is
//     its new version.
// A sync can be left out of the change (leave_out), as if the program never asked for it; a
// test that leaves out each in turn shows that the checks notice the loss that follows.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "testing/faulty_file_system.h"

namespace recordia::testing {

using Files = std::map<std::string, std::string>;

// True when the data file CARDS has a change under way: a step of its history (or a journal
// of an older version) that a cut left, not yet taken back.
bool change_under_way(FileSystem& fs);

// The files of a file system in memory, by name.
Files files_of(const MemoryFileSystem& fs);
// A copy of a file system in memory all of whose changes are durable: the same files under
// the same names and inodes, sharing nothing with it.
MemoryFileSystem copy_of(const MemoryFileSystem& durable);

// One program run on fs with the command-line tail CARDS and the keys. Returns the program's
// next record number at its end.
long run_program_on(FileSystem& fs, const std::string& keys);

// What a change returns: the number of operations the file system had counted when the change
// said it was done, or kNotDone when it never did (the power went first, or it failed).
inline constexpr long kNotDone = -1;

// A program command: the program run on fs with CARDS, the keys keys_to_done and then
// keys_after. The command said it was done when the program, having taken keys_to_done, waits
// for the next key with the power still on; returns the operation count then, or kNotDone.
long run_command(FaultyFileSystem& fs, const std::string& keys_to_done,
                 const std::string& keys_after);

struct Change {
  std::string name;
  // Runs the change on fs, from the start it was given.
  std::function<long(FaultyFileSystem& fs)> run;
  // The files it must change (a check that the change does what it is meant to).
  std::vector<std::string> changed;
};

// A place in the program that syncs a file of CARDS (the record file, its history or an older
// version's journal, a companion file or a replacement of one), or a folder while a name of
// one of them is not durable, told by what it syncs, where it is called from and where that
// function was called from: "sync of CARDS.HIS in History::sync (history.cpp:531) from
// History::commit (history.cpp:701)".
struct SyncPoint {
  std::string label;
  long operation = 0;  // the first operation of a change that it made, counted from 1
};
// True when the labels name functions and source lines (the sanitizers' run-time is there to
// say); else they are addresses.
bool places_can_be_named();

// The change run from the start to its end without a cut.
struct Reference {
  Files after;
  long operations = 0;
  long done_at = kNotDone;
  std::vector<SyncPoint> syncs;
  // How many changes the disk had seen just before operation k (index k - 1), and after the
  // last one (index operations).
  std::vector<std::uint64_t> changes_before;
};
Reference run_to_the_end(const MemoryFileSystem& start, const Change& change);

struct Exploration {
  // The place whose syncs are all left out (a label of SyncPoint), as if its line were not in
  // the program, or none.
  std::string leave_out;
  // The first operation to cut at (the runs before a left-out sync are those of the change as
  // it is).
  long first_cut = 1;
  // Ends the exploration at the first loss found.
  bool stop_at_first_loss = false;
};

struct Findings {
  long cuts = 0;      // points the power was cut at
  long outcomes = 0;  // distinct sets of files a cut left, each opened again and checked
  std::vector<std::string> losses;  // what was found wrong, one line each
};

// Cuts the power at every point of the change from the start and checks what each cut leaves.
Findings explore_power_cuts(const MemoryFileSystem& start, const Change& change,
                            const Reference& reference, const Exploration& exploration = {});

// The combinations of pending changes a cut keeps, each as keep[k] for change k: every one
// when there are at most 8 changes; else none, all, each one alone lost, each one alone kept,
// and 32 more drawn at random from a seed, so that no cut tries more than 2n + 34.
std::vector<std::vector<bool>> power_cut_choices(std::size_t pending, unsigned seed);

}  // namespace recordia::testing
