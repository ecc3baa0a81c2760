// Power cuts at every file operation: a program adding a record, saving an edited record or
// toggling the colours runs on a file system that loses power at its nth operation, n = 1, 2,
// ... in turn. After each cut every file of the data file is as it was before the command or
// as the command leaves it, and a program started on what the cut left finds a count that
// matches the complete records.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "app/program.h"
#include "core/app.h"
#include "platform/console.h"
#include "platform/faulty_file_system.h"
#include "platform/jumps.h"
#include "platform/printer_port.h"
#include "platform/scripted_terminal.h"

namespace recordia::testing {
namespace {

using Files = std::map<std::string, std::string>;

std::string source_file(const std::string& name) {
  std::ifstream in(std::string(RECORDIA_SOURCE_DATA_DIR) + "/" + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string record(const std::string& first) {
  std::string r = first;
  r.resize(300, ' ');
  return r;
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
  run_on(fs, "7");  // writes the setup and field-name files, then quits
  return fs;
}

// Puts the files back as they were (a new file system holding them, all durable).
void put_back(FaultyFileSystem& fs, const Files& saved) {
  fs = FaultyFileSystem{};
  fs.put("RCPR.DAT", source_file("RCPR.DAT"));
  for (const auto& [name, bytes] : saved) fs.put(name, bytes);
}

TEST(PowerLossTest, EveryFileIsItsOldOrItsNewVersion) {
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
  FaultyFileSystem fs = set_up();
  const Files old_files = files_of(fs);
  for (const Command& command : commands) {
    SCOPED_TRACE(command.name);
    put_back(fs, old_files);
    run_on(fs, command.keys);
    const Files new_files = files_of(fs);
    for (const std::string& name : command.changed)
      EXPECT_NE(new_files.at(name), old_files.at(name)) << name;

    long cuts = 0;
    for (long n = 1; n < 1000; ++n) {
      SCOPED_TRACE("power lost at operation " + std::to_string(n));
      put_back(fs, old_files);
      fs.lose_power_at(n);
      run_on(fs, command.keys);
      if (!fs.fault_happened()) break;
      ++cuts;
      fs.power_on();
      const Files now = files_of(fs);
      for (const auto& [name, bytes] : now) {
        ASSERT_TRUE(old_files.contains(name)) << name << " was left behind";
        EXPECT_TRUE(bytes == old_files.at(name) || bytes == new_files.at(name))
            << name << " is torn";
      }
      for (const auto& [name, bytes] : old_files) EXPECT_TRUE(now.contains(name)) << name;
      // A program started after the cut finds a consistent data file: the count it takes is
      // the complete records plus one.
      const long next = run_on(fs, "7");
      EXPECT_EQ(next, static_cast<long>(fs.get("CARDS")->size() / 300 + 1));
    }
    // Power was cut at every operation of the command, and there are several.
    EXPECT_GE(cuts, static_cast<long>(command.changed.size()));
  }
}

}  // namespace
}  // namespace recordia::testing
