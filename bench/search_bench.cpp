// The search benchmark driver. It runs the program's own code path over the scripted
// terminal, with the keys a user types, and reports the time and the memory of the run:
//
//   search_bench generate FOLDER COUNT NAME    record file BENCH and lines.txt in FOLDER
//   search_bench total FOLDER NAME             in-string search, Total Numbers in Field 1
//   search_bench replace FOLDER NAME OTHER     unverified replace NAME~~OTHER
//   search_bench memmem FOLDER NAME            a plain scan of BENCH: page-aligned preads
//                                              of 1.2 MB and memmem for NAME as typed
//
// The figures go to standard output as "key value" lines for bench/search_bench.sh.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/program.h"
#include "core/app.h"
#include "platform/console.h"
#include "platform/jumps.h"
#include "platform/printer_port.h"
#include "search_bench_data.h"
#include "testing/scripted_terminal.h"

namespace {

// A line of /proc/self/status in kB (VmRSS, VmHWM).
long status_kb(const std::string& key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
  return -1;
}

// Runs the program on data file BENCH in the folder with the keys typed; prints the time.
int run_program_with(const std::string& folder, const std::string& keys) {
  using namespace recordia;
  if (::chdir(folder.c_str()) != 0) {
    std::perror("chdir");
    return 1;
  }
  ScriptedTerminal terminal;
  Console console(terminal);
  MemoryPrinterSink sink;
  PrinterPort printer(sink);
  App app(console, printer);
  app.data_dir = RECORDIA_SOURCE_DATA_DIR;
  app.command_line_tail = "BENCH";
  terminal.type(keys);
  const long rss_before = status_kb("VmRSS");
  const auto start = std::chrono::steady_clock::now();
  // The script ends while the end screen waits for its key, with the total still there.
  try {
    run_program(app);
  } catch (const ScriptEnded&) {
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::string message;
  for (int c = 24; c < 56; ++c) message += static_cast<char>(console.screen().cell(12, c).ch);
  const bool end_screen = message == "Record not found...Press any key";
  std::cout << "seconds " << seconds << "\n"
            << "end_screen " << (end_screen ? 1 : 0) << "\n"
            << "rss_before_kb " << rss_before << "\n"
            << "rss_peak_kb " << status_kb("VmHWM") << "\n"
            << "total_shown " << app.state.field_1_total << "\n";
  return end_screen ? 0 : 1;
}

// The floor of a scan: the file read in the program's block size into page-aligned storage
// and searched with memmem for the name exactly as given (no letter case folding, no fields).
int plain_memmem_scan(const std::string& folder, const std::string& name) {
  const int fd = ::open((folder + "/BENCH").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::perror("BENCH");
    return 1;
  }
  constexpr std::size_t kBlock = 4096 * 300;
  std::unique_ptr<char, decltype(&std::free)> block(
      static_cast<char*>(std::aligned_alloc(4096, kBlock)), &std::free);
  const auto start = std::chrono::steady_clock::now();
  long hits = 0;
  off_t offset = 0;
  for (;;) {
    const ssize_t got = ::pread(fd, block.get(), kBlock, offset);
    if (got <= 0) break;
    offset += got;
    const char* at = block.get();
    const char* end = at + got;
    while (const void* hit =
               ::memmem(at, static_cast<std::size_t>(end - at), name.data(), name.size())) {
      ++hits;
      at = static_cast<const char*>(hit) + name.size();
    }
  }
  ::close(fd);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "seconds " << seconds << "\n"
            << "hits " << hits << "\n";
  return 0;
}

// Keys: main menu 2, in-string search 1, then the action key, the name and Enter at the
// SECOND prompt; the run ends at the end screen.
std::string search_keys(char action, const std::string& input) {
  return std::string("21") + action + input + "\r\r";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "generate" && argc == 5) {
    const long found =
        recordia::bench::generate_search_data(argv[2], "BENCH", std::stol(argv[3]), argv[4]);
    std::cout << "records_with_name " << found << "\n";
    return 0;
  }
  if (command == "total" && argc == 4) return run_program_with(argv[2], search_keys('6', argv[3]));
  if (command == "memmem" && argc == 4) return plain_memmem_scan(argv[2], argv[3]);
  if (command == "replace" && argc == 5)
    return run_program_with(argv[2], search_keys('1', std::string(argv[3]) + "~~" + argv[4]));
  std::cerr << "usage: search_bench generate FOLDER COUNT NAME | total FOLDER NAME | "
               "replace FOLDER NAME OTHER | memmem FOLDER NAME\n";
  return 2;
}
