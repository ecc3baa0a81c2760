// Power cuts at every file operation: a program adding a record, saving an edited record,
// deleting one, toggling the colours or replacing text in every record without asking, an
// import, a restore of the safety copy and a merge of two records, run on a file system that
// loses power at its nth operation, n = 1, 2, ... in turn.
// After each cut the files other than the record file are as they were before the command or
// as the command leaves it (those that the history's step under way holds the old content of
// excepted), and once a program has opened the data file again (taking back by the history
// what the cut interrupted) every file is, the record file included: every record old or new,
// never torn or lost; no temporary file is left; the history holds no step under way; and
// the count matches the complete records.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <functional>
#include <map>
#include <sstream>

#include "app/modes/import_mode.h"
#include "app/modes/merge_mode.h"
#include "app/modes/restore_mode.h"
#include "app/program.h"
#include "core/app.h"
#include "data/history.h"
#include "data/journal_view.h"
#include "support/source_data.h"
#include "platform/console.h"
#include "testing/faulty_file_system.h"
#include "platform/jumps.h"
#include "platform/printer_port.h"
#include "testing/scripted_terminal.h"

namespace recordia::testing {
namespace {

using Files = std::map<std::string, std::string>;

// True when the history of CARDS has a step under way (one a cut interrupted).
bool step_under_way(FileSystem& fs) {
  std::string real;
  if (fs.real_path("CARDS", real) != 0) return false;
  JournalView view(fs, history_path(real), JournalView::Source::history);
  view.refresh();
  return view.in_effect();
}

// One program run on fs: the keys after the data file name CARDS. Returns the program's
// next record number at its end.
long run_on(FaultyFileSystem& fs, const std::string& keys) {
  ScriptedTerminal terminal;
  Console console(terminal);
  MemoryPrinterSink sink;
  PrinterPort printer(sink);
  App app(console, printer, fs);
  app.data_dir = "/installed";
  app.command_line_tail = "CARDS";
  terminal.type(keys);
  try {
    run_program(app);
  } catch (const ScriptEnded&) {
  }
  app.close_all_files();
  return app.state.next_record_number;
}

// Every file but the default setup file, by name.
Files files_of(const FaultyFileSystem& fs) {
  Files out;
  for (const std::string& name : fs.files())
    if (name != "RCPR.DAT") out[name] = *fs.get(name);
  return out;
}

FaultyFileSystem set_up() {
  FaultyFileSystem fs;
  fs.put("RCPR.DAT", source_file("RCPR.DAT"));
  fs.put("CARDS", record("ONE") + record("TWO"));
  fs.put("CARDS.CNT", "3\r\n");
  fs.put("CARDS.BAK", record("OLD"));  // a safety copy for the restore to put back
  fs.put("CARDS.CNT.BAK", "2\r\n");
  run_on(fs, "7");  // writes the setup and field-name files, then quits
  return fs;
}

// Puts the files back as they were (a new file system holding them, all durable).
void put_back(FaultyFileSystem& fs, const Files& saved) {
  fs = FaultyFileSystem{};
  fs.put("RCPR.DAT", source_file("RCPR.DAT"));
  // The history is bound to the record file's inode, which a new file system gives anew: it
  // starts empty.
  for (const auto& [name, bytes] : saved)
    if (name != "CARDS.HIS") fs.put(name, bytes);
}

// The restore of the safety copy, asked for with --yes.
void restore_copy(FaultyFileSystem& fs) {
  ::testing::internal::CaptureStderr();
  restore_mode(fs, {"CARDS"}, RestoreOptions{true, {}});
  ::testing::internal::GetCapturedStderr();
}

// The import of three rows into CARDS.
void import_rows(FaultyFileSystem& fs) {
  ::testing::internal::CaptureStderr();
  import_mode(fs, {"CARDS", "rows.csv"}, "/installed");
  ::testing::internal::GetCapturedStderr();
}

// The merge of record 2 into record 1 of CARDS.
void merge_records(FaultyFileSystem& fs) {
  ::testing::internal::CaptureStderr();
  merge_mode(fs, {"CARDS", "1", "2"});
  ::testing::internal::GetCapturedStderr();
}

TEST(PowerLossTest, EveryFileIsItsOldOrItsNewVersion) {
  struct Command {
    std::string name;
    std::function<void(FaultyFileSystem&)> run;
    std::vector<std::string> changed;
  };
  auto keys = [](const std::string& k) { return [k](FaultyFileSystem& fs) { run_on(fs, k); }; };
  const Command commands[] = {
      // Esc is \033, then 7 quits.
      {"add", keys("1NEW\r\r\r\r\r\rS\0337"), {"CARDS", "CARDS.CNT"}},
      {"save", keys("211TWO\r\rEX\r\r\r\r\r\rS\0337"), {"CARDS"}},
      {"delete", keys("211ONE\r\rDD\0337"), {"CARDS"}},
      {"colour toggle", keys("57"), {"CARDS.DAT", "CARDS.FLD"}},
      {"unverified replace", keys("211O~~0\r\r 7"), {"CARDS", "CARDS.BAK", "CARDS.CNT.BAK"}},
      {"import", import_rows, {"CARDS", "CARDS.CNT"}},
      {"restore", restore_copy, {"CARDS", "CARDS.CNT"}},
      {"merge", merge_records, {"CARDS"}},
  };
  FaultyFileSystem fs = set_up();
  fs.put("rows.csv", "R1,a\r\nR2,b\r\nR3,c\r\n");
  const Files old_files = [&] {
    Files files = files_of(fs);
    files.erase("CARDS.HIS");  // each run starts without one (put_back)
    return files;
  }();
  long all_cuts = 0;
  for (const Command& command : commands) {
    SCOPED_TRACE(command.name);
    put_back(fs, old_files);
    command.run(fs);
    const Files new_files = files_of(fs);
    for (const std::string& name : command.changed)
      EXPECT_TRUE(!old_files.contains(name) || new_files.at(name) != old_files.at(name)) << name;
    // A file is as it was, as the command leaves it, or (a safety copy not yet made) absent.
    auto old_or_new = [&](const std::string& name, const std::string& bytes) {
      return (old_files.contains(name) && bytes == old_files.at(name)) ||
             (new_files.contains(name) && bytes == new_files.at(name));
    };

    long cuts = 0;
    for (long n = 1; n < 5000; ++n) {
      SCOPED_TRACE("power lost at operation " + std::to_string(n));
      put_back(fs, old_files);
      fs.lose_power_at(n);
      command.run(fs);
      if (!fs.fault_happened()) break;
      ++cuts;
      fs.power_on();
      const bool journal = step_under_way(fs);
      for (const auto& [name, bytes] : files_of(fs)) {
        if (name == "CARDS.HIS" || (journal && (name == "CARDS" || name == "CARDS.CNT" ||
                                                name == "CARDS.DAT" || name == "CARDS.FLD")))
          continue;
        EXPECT_TRUE(old_or_new(name, bytes)) << name << " is torn or was left behind";
      }
      // A program started after the cut finds a consistent data file: the count it takes is
      // the complete records plus one, and every file is its old or its new version.
      const long next = run_on(fs, "7");
      EXPECT_EQ(next, static_cast<long>(fs.get("CARDS")->size() / 300 + 1));
      EXPECT_FALSE(step_under_way(fs)) << "the step cut short was not taken back";
      const Files now = files_of(fs);
      for (const auto& [name, bytes] : now) {
        if (name == "CARDS.HIS") continue;
        EXPECT_TRUE(old_or_new(name, bytes)) << name << " is torn or was left behind";
      }
      for (const auto& [name, bytes] : old_files) EXPECT_TRUE(now.contains(name)) << name;
      EXPECT_EQ(*fs.get("CARDS.CNT"), std::to_string(next) + "\r\n");
    }
    // Power was cut at every operation of the command, and there are several.
    EXPECT_GE(cuts, static_cast<long>(command.changed.size()));
    all_cuts += cuts;
  }
  std::cout << "power cut at " << all_cuts << " points\n";
}

}  // namespace
}  // namespace recordia::testing
