// Printing 10,000 standard labels to a file destination, as a sorted or searched print run
// does. Reports the processor time per 10,000 labels (user and system, from getrusage) and
// the write calls per label that reach the destination (each is one write system call to the
// file). The aim: at most 50 ms of processor time and at most one write per label.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/app.h"
#include "print/print_commands.h"
#include "printers/printer_destination.h"
#include "testing/scripted_terminal.h"
#include "typical_address.h"

namespace recordia {
namespace {

constexpr int kLabels = 10000;

// Passes every write on to the destination and counts them.
class CountingSink : public PrinterSink {
 public:
  explicit CountingSink(PrinterSink& destination) : destination_(destination) {}
  void begin_job() override { destination_.begin_job(); }
  void end_job() override { destination_.end_job(); }
  void write(std::string_view bytes) override {
    ++writes;
    destination_.write(bytes);
  }
  long writes = 0;

 private:
  PrinterSink& destination_;
};

double cpu_seconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_TenThousandStandardLabelsToAFile(benchmark::State& bench) {
  char folder[] = "/tmp/recordia-print-bench-XXXXXX";
  const std::string dir = ::mkdtemp(folder);
  const std::string path = dir + "/LPT1.PRN";
  PathPrinterSink file(path);
  CountingSink counting(file);
  ScriptedTerminal terminal;
  Console console(terminal);
  PrinterPort printer(counting);
  App app(console, printer);
  set_typical_address(app.state);

  double cpu = 0;
  long writes = 0;
  for (auto _ : bench) {
    if (std::filesystem::exists(path)) std::filesystem::resize_file(path, 0);
    const long writes_before = counting.writes;
    const double start = cpu_seconds();
    {
      Printout run(printer);  // one print run, as a sort-print run of labels is
      for (int i = 0; i < kLabels; ++i) print_standard_label(app.printer, app.state);
      run.finish();
    }
    cpu += cpu_seconds() - start;
    writes += counting.writes - writes_before;
  }
  const double runs = static_cast<double>(bench.iterations());
  bench.counters["cpu_ms_per_10k"] = cpu / runs * 1000;
  bench.counters["writes_per_label"] = static_cast<double>(writes) / (runs * kLabels);
  bench.counters["bytes_per_label"] =
      static_cast<double>(std::filesystem::file_size(path)) / kLabels;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TenThousandStandardLabelsToAFile)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace recordia

BENCHMARK_MAIN();
