// Load and sort of a full sort array: 10,000 records with the default 5-character keys,
// read from a record file and sorted by field 1. Reports the time per run, the heap
// allocations made during a run and the key characters held, which stay within the arrays'
// capacity of 50,000.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <string>

#include "core/app.h"
#include "sort/load_and_sort.h"
#include "testing/scripted_terminal.h"

namespace {

std::atomic<long> heap_allocations{0};

}  // namespace

// Counting replacements of the global allocation functions (malloc and free underneath, which
// GCC cannot pair up when it inlines them).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  ++heap_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace recordia {
namespace {

constexpr long kRecords = 10000;

// A temporary folder with a record file SORTBENCH of kRecords records whose field 1 starts
// with random letters and digits.
class BenchFolder {
 public:
  BenchFolder() {
    char tmpl[] = "/tmp/recordia-bench-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    std::mt19937 random(1993);
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::ofstream out("SORTBENCH", std::ios::binary);
    for (long r = 0; r < kRecords; ++r) {
      std::string record(kRecordLength, ' ');
      for (int i = 0; i < 12; ++i) record[static_cast<std::size_t>(i)] = alphabet[pick(random)];
      out << record;
    }
  }
  ~BenchFolder() {
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::string dir_;
  std::filesystem::path old_;
};

void BM_LoadAndSort10000(benchmark::State& bench) {
  BenchFolder folder;
  ScriptedTerminal terminal;
  Console console(terminal);
  MemoryPrinterSink sink;
  PrinterPort printer(sink);
  App app(console, printer);
  app.state.current_file_name = "SORTBENCH";
  app.state.next_record_number = kRecords + 1;
  app.state.sort_character_count = 5;
  app.state.sort_array_size = 10000;
  app.state.create_sort_arrays();
  load_and_sort(app, app.data_file, app.state, 1, 1,
                kRecords);  // warm: the keys hold their strings from now on

  long allocations = 0;
  for (auto _ : bench) {
    const long before = heap_allocations.load();
    benchmark::DoNotOptimize(load_and_sort(app, app.data_file, app.state, 1, 1, kRecords));
    allocations = heap_allocations.load() - before;
  }
  std::size_t key_characters = 0;
  for (const std::string& key : app.state.key_arrays[0]) key_characters += key.size();
  bench.counters["allocations_per_run"] = static_cast<double>(allocations);
  bench.counters["key_characters"] = static_cast<double>(key_characters);
  bench.counters["array_entries"] = static_cast<double>(app.state.key_arrays[0].size());
}
BENCHMARK(BM_LoadAndSort10000)->Unit(benchmark::kMillisecond);

// The sort alone, on keys already loaded in file order.
void BM_ShellSort10000(benchmark::State& bench) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> letter('A', 'Z');
  std::vector<std::string> loaded(kRecords + 1);
  for (auto& key : loaded)
    for (int i = 0; i < 5; ++i) key += static_cast<char>(letter(random));
  std::vector<double> numbers(kRecords + 1);
  for (auto _ : bench) {
    bench.PauseTiming();
    std::vector<std::string> keys = loaded;
    for (long r = 0; r <= kRecords; ++r)
      numbers[static_cast<std::size_t>(r)] = static_cast<double>(r);
    bench.ResumeTiming();
    shell_sort(keys, numbers, 1, kRecords);
    benchmark::DoNotOptimize(keys.data());
  }
}
BENCHMARK(BM_ShellSort10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace recordia

BENCHMARK_MAIN();
