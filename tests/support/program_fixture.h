// The program-test fixture: a whole program over the scripted terminal, in a fresh temporary
// folder that holds a copy of the default setup file, with a captured printer.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/app.h"
#include "platform/console.h"
#include "platform/printer_port.h"
#include "testing/scripted_terminal.h"

namespace recordia::testing {

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest();
  ~ProgramTest() override;

  // Runs the program with a command-line tail until Quit or the end of the key script.
  // Returns true when the program quit.
  bool run(const std::string& tail);
  // Goes on with the same program at the main-menu entry, with the keys scripted since.
  bool resume();
  // True when some screen row contains the text.
  bool screen_has(const std::string& text) const;

  // The text of a screen row (code page 437 bytes), 80 characters.
  std::string row(int r) const;
  // Columns c to c + length - 1 of row r.
  std::string text_at(int r, int c, int length) const;
  const Cell& cell(int r, int c) const;

  // Files of the temporary folder.
  std::string read(const std::string& name) const;
  void write(const std::string& name, const std::string& bytes) const;
  bool exists(const std::string& name) const;

  // A 300-byte record of six fields, each filled to 50.
  static std::string record(const std::array<std::string, 6>& fields);
  // Writes a data file NAME with the given records and count file, and a setup file from the
  // default setup file.
  void make_data_file(const std::string& name,
                      const std::vector<std::array<std::string, 6>>& records);

  const std::string& printed() const { return printer_sink.bytes(); }

  std::string dir;
  std::string old_dir;
  ScriptedTerminal terminal;
  Console console{terminal};
  MemoryPrinterSink printer_sink;
  PrinterPort printer{printer_sink};
  App app{console, printer};
};

// Shortcuts for extended keys in scripts.
std::string key(char scan_code);

}  // namespace recordia::testing
