// The safety copy benchmark driver (bench/safety_copy_bench.sh runs it against cp):
//   safety_copy_bench generate DIR RECORDS   writes DIR/CARDS of RECORDS records and its count
//   safety_copy_bench copy DIR RUNS          makes the safety copy of DIR/CARDS RUNS times,
//                                            the page cache warm, and prints one line a run:
//                                            "run WALL_SECONDS CPU_SECONDS"
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/app.h"
#include "cpu_seconds.h"
#include "data/data_file_lock.h"
#include "data/safety_copy.h"
#include "platform/console.h"
#include "platform/jumps.h"
#include "platform/printer_port.h"
#include "testing/scripted_terminal.h"

namespace {

// Builds the records in one 300-byte buffer, overwriting only bytes 0 to 99 for each, so bytes 100
// to 299 stay blank and CARDS ends up exactly 300 * records bytes long.
int generate(const std::string& dir, long records) {
  std::ofstream out(dir + "/CARDS", std::ios::binary);
  std::string record(300, ' ');
  for (long n = 1; n <= records; ++n) {
    const std::string number = std::to_string(n);
    // The 50 added spaces guarantee substr a full 50 characters; replacing 50 bytes with 50 keeps
    // the record length fixed and leaves no digits of an earlier record behind.
    record.replace(0, 50,
                   (number + "        CUSTOMER " + number + std::string(50, ' ')).substr(0, 50));
    // Streets repeat every 977 records: record 978 gets STREET 1 again.
    record.replace(50, 50,
                   ("STREET " + std::to_string(n % 977) + std::string(50, ' ')).substr(0, 50));
    out.write(record.data(), static_cast<std::streamsize>(record.size()));
  }
  // The count is one more than the number of records: 1000 records give 1001.
  std::ofstream(dir + "/CARDS.CNT", std::ios::binary) << records + 1 << "\r\n";
  return 0;
}

int copy(const std::string& dir, int runs) {
  // Must come first, since CARDS is named relative to the folder from here on.
  if (::chdir(dir.c_str()) != 0) return 1;
  recordia::ScriptedTerminal terminal;
  recordia::Console console(terminal);
  recordia::MemoryPrinterSink sink;
  recordia::PrinterPort printer(sink);
  recordia::App app(console, printer);
  app.state.current_file_name = "CARDS";
  app.data_file.lock = recordia::lock_data_file(recordia::posix_file_system(), "CARDS");
  if (!app.data_file.lock) return 1;
  {  // the page cache warm
    std::ifstream in("CARDS", std::ios::binary);
    std::string buffer(1 << 20, '\0');
    // The last, short read ends the loop but has still pulled its bytes through the cache, so the
    // tail of the file is warm too.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()))) {
    }
  }
  try {
    for (int i = 0; i < runs; ++i) {
      const double cpu_before = recordia::cpu_seconds();
      const auto start = std::chrono::steady_clock::now();
      recordia::make_safety_copy(app.data_file);
      // Wall time is fixed here, before the printf, so printing a line counts towards no run.
      const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
      std::printf("run %.4f %.4f\n", wall.count(), recordia::cpu_seconds() - cpu_before);
    }
  } catch (const recordia::BasicError& e) {
    // An error abandons the remaining runs; the lines of completed runs are already printed.
    std::fprintf(stderr, "error %d\n", e.number);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "generate" && argc == 4) return generate(argv[2], std::atol(argv[3]));
  if (mode == "copy" && argc == 4) return copy(argv[2], std::atoi(argv[3]));
  std::fputs("usage: safety_copy_bench generate DIR RECORDS | copy DIR RUNS\n", stderr);
  return 2;
}
