// The walk benchmark driver: the ways of walking the records besides the forward scan, each
// through the program's own code path (the scripted terminal, keys as a user types them), with
// the bytes the record file read and the bytes the walk used, for bench/walk_bench.sh:
//
//   walk_bench sorted-copy FOLDER FROM TO      record file TO: the records of FROM in the
//                                              order of field 2's sort keys (stable), and
//                                              FROM's records one per line in keys.txt
//   walk_bench scan FOLDER FILE NAME forward|backward
//                                              in-string Scan/Edit search for NAME
//   walk_bench sortprint FOLDER FILE OUTPUT    sort-print of standard labels by field 2 of
//                                              the whole file to the printer file OUTPUT
//                                              (-: to memory, no file written)
//   walk_bench page FOLDER FILE FIRST PAGES down|up
//                                              the exact record FIRST, then PgDn (or PgUp)
//                                              PAGES times, then Esc
//
// Each run prints "key value" lines: cpu (the processor time of the run), bytes_read (read
// from the record file), bytes_used (the records the walk needed: the whole file for a scan
// or a sorted run, one record a page), amplification (their ratio), and what the run ended on.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "core/app.h"
#include "cpu_seconds.h"
#include "platform/console.h"
#include "platform/jumps.h"
#include "platform/key_text.h"
#include "platform/printer_port.h"
#include "printers/printer_destination.h"
#include "sort/load_and_sort.h"
#include "testing/scripted_terminal.h"

namespace {

using namespace recordia;

constexpr std::size_t kRecord = 300;

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Runs the program on the data file with the keys typed, printing to sink, until the script
// ends (the program waits for a key the script does not hold). Prints the figures.
int run_walk(const std::string& folder, const std::string& file, const std::string& keys,
             PrinterSink& sink, std::size_t bytes_used) {
  if (::chdir(folder.c_str()) != 0) {
    std::perror("chdir");
    return 1;
  }
  ScriptedTerminal terminal;
  Console console(terminal);
  PrinterPort printer(sink);
  App app(console, printer);
  app.data_dir = RECORDIA_SOURCE_DATA_DIR;
  app.command_line_tail = file;
  terminal.type(keys);
  app.data_file.records.reset_bytes_read();
  const double start = cpu_seconds();
  try {
    run_program(app);
  } catch (const ScriptEnded&) {
  }
  const double cpu = cpu_seconds() - start;
  const std::uint64_t read = app.data_file.records.bytes_read();
  std::string row_12;
  for (int c = 1; c <= kScreenColumns; ++c)
    row_12 += static_cast<char>(console.screen().cell(12, c).ch);
  row_12.erase(row_12.find_last_not_of(' ') + 1);
  row_12.erase(0, row_12.find_first_not_of(' '));
  std::cout << "cpu " << cpu << "\n"
            << "bytes_read " << read << "\n"
            << "bytes_used " << bytes_used << "\n"
            << "amplification "
            << (bytes_used ? static_cast<double>(read) / static_cast<double>(bytes_used) : 0.0)
            << "\n"
            << "record_shown " << app.state.displayed_record_number << "\n"
            << "row_12 " << row_12 << "\n";
  return 0;
}

// The sort key of a record by field 2, as the program compares it (case folded).
std::string folded_key(std::string_view record) {
  std::string key(record.substr(50, 5));
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return key;
}

int sorted_copy(const std::string& folder, const std::string& from, const std::string& to) {
  const std::string records = file_bytes(folder + "/" + from);
  const std::size_t count = records.size() / kRecord;
  std::vector<std::size_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return folded_key(std::string_view(records).substr(a * kRecord, kRecord)) <
           folded_key(std::string_view(records).substr(b * kRecord, kRecord));
  });
  std::ofstream out(folder + "/" + to, std::ios::binary);
  std::ofstream lines(folder + "/keys.txt", std::ios::binary);
  for (std::size_t i = 0; i < count; ++i) {
    out.write(records.data() + order[i] * kRecord, kRecord);
    lines.write(records.data() + i * kRecord, kRecord);
    lines.put('\n');
  }
  std::ofstream cnt(folder + "/" + to + ".CNT", std::ios::binary);
  cnt << (count + 1) << "\r\n";
  return 0;
}

std::size_t record_file_bytes(const std::string& folder, const std::string& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(folder + "/" + file, ec);
  return ec ? 0 : static_cast<std::size_t>(size) / kRecord * kRecord;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> a(argv, argv + argc);
  MemoryPrinterSink memory;
  if (a.size() == 5 && a[1] == "sorted-copy") return sorted_copy(a[2], a[3], a[4]);
  if (a.size() == 6 && a[1] == "scan" && (a[5] == "forward" || a[5] == "backward")) {
    // Main menu 2, in-string search 1, Scan/Edit forward (1) or backward (B), the name, Enter
    // at the SECOND prompt; the run ends at the end screen.
    const std::string keys = std::string("21") + (a[5] == "forward" ? "1" : "B") + a[4] + "\r\r";
    return run_walk(a[2], a[3], keys, memory, record_file_bytes(a[2], a[3]));
  }
  if (a.size() == 5 && a[1] == "sortprint") {
    // Main menu 2, sort-print standard labels 4, field 2, records 1 to the end, a key at the
    // printer prompt; the run ends at the main menu.
    if (a[4] == "-") return run_walk(a[2], a[3], "242\r\rx", memory, record_file_bytes(a[2], a[3]));
    PathPrinterSink printer_file(a[4]);
    return run_walk(a[2], a[3], "242\r\rx", printer_file, record_file_bytes(a[2], a[3]));
  }
  if (a.size() == 7 && a[1] == "page" && (a[6] == "down" || a[6] == "up")) {
    const long pages = std::stol(a[5]);
    std::string keys = "23" + a[4] + "\r";
    const std::string key = extended_key(a[6] == "down" ? scan::kPgDn : scan::kPgUp);
    for (long i = 0; i < pages; ++i) keys += key;
    keys += "\x1b";
    return run_walk(a[2], a[3], keys, memory, static_cast<std::size_t>(pages + 1) * kRecord);
  }
  std::cerr << "usage: walk_bench sorted-copy FOLDER FROM TO | scan FOLDER FILE NAME "
               "forward|backward | sortprint FOLDER FILE OUTPUT | page FOLDER FILE FIRST PAGES "
               "down|up\n";
  return 2;
}
