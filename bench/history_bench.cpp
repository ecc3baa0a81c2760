// What the history costs, on the disk of a folder: adds (one record appended and the count
// file rewritten, as Add Record does, each a step), with the syncs and folder listings each
// costs and the history's size per 1,000 adds; and a replace without asking over a file of
// RECORDS records, as one bulk step (the program's way) and as one step per record with a sync
// for each (what a journal entry synced before every rewrite costs). Best and median of RUNS.
//   history_bench DIR ADDS RECORDS [RUNS]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cpu_seconds.h"
#include "data/data_file.h"
#include "data/data_file_lock.h"
#include "data/history.h"
#include "platform/file_system.h"

namespace recordia {
namespace {

// The host's file system, counting the syncs and folder listings.
class CountingFileSystem : public FileSystem {
 public:
  int open(const std::string& p, unsigned f, unsigned m) override { return host().open(p, f, m); }
  int close(int fd) override { return host().close(fd); }
  long long pread(int fd, char* b, std::size_t n, std::uint64_t o) override {
    return host().pread(fd, b, n, o);
  }
  long long pwrite(int fd, const char* b, std::size_t n, std::uint64_t o) override {
    return host().pwrite(fd, b, n, o);
  }
  long long read(int fd, char* b, std::size_t n) override { return host().read(fd, b, n); }
  long long write(int fd, const char* b, std::size_t n) override { return host().write(fd, b, n); }
  int sync(int fd) override {
    ++syncs;
    return host().sync(fd);
  }
  int truncate(int fd, std::uint64_t l) override { return host().truncate(fd, l); }
  int change_mode(int fd, unsigned m) override { return host().change_mode(fd, m); }
  int status(int fd, FileStatus& o) override { return host().status(fd, o); }
  int status_of(const std::string& p, FileStatus& o, bool f) override {
    return host().status_of(p, o, f);
  }
  int real_path(const std::string& p, std::string& o) override { return host().real_path(p, o); }
  int lock(int fd) override { return host().lock(fd); }
  int wait_writable(int fd, int t) override { return host().wait_writable(fd, t); }
  int link(const std::string& a, const std::string& b) override { return host().link(a, b); }
  int rename(const std::string& a, const std::string& b) override { return host().rename(a, b); }
  int remove(const std::string& p) override { return host().remove(p); }
  int sync_folder(const std::string& p) override {
    ++syncs;
    return host().sync_folder(p);
  }
  int list_folder(const std::string& p, std::vector<std::string>& n) override {
    ++listings;
    return host().list_folder(p, n);
  }
  unsigned long long free_bytes(const std::string& p) override { return host().free_bytes(p); }
  long syncs = 0, listings = 0;

 private:
  static FileSystem& host() { return posix_file_system(); }
};

void clear(const std::string& name) {
  for (const char* extension : {"", ".DAT", ".FLD", ".CNT", ".HIS"})
    std::filesystem::remove(name + extension);
}

std::string record(long n) {
  std::string r = "CARD " + std::to_string(n) + " SMITH JOHN";
  r.resize(300, ' ');
  return r;
}

struct Best {
  std::vector<double> wall;
  void print(const char* what, long syncs, long listings, long count) {
    std::sort(wall.begin(), wall.end());
    std::printf(
        "%-40s best %.3f s  median %.3f s  (%.3f ms each)  syncs %.2f each  "
        "listings %.2f each\n",
        what, wall.front(), wall[wall.size() / 2], wall.front() * 1000 / static_cast<double>(count),
        static_cast<double>(syncs) / static_cast<double>(count),
        static_cast<double>(listings) / static_cast<double>(count));
  }
};

void adds(long count, int runs) {
  Best best;
  long syncs = 0, listings = 0;
  std::uintmax_t history = 0;
  for (int run = 0; run < runs; ++run) {
    clear("ADDS");
    CountingFileSystem fs;
    StandaloneDataFile data(fs, "ADDS", ".");
    data.file.lock = lock_data_file(fs, "ADDS");
    data.file.load(OpenMode::read_write);
    const RecordFields fields{"SMITH JOHN", "1 MAIN ST", "ANYTOWN", "", "", ""};
    data.file.append_record(fields);  // the history is made
    fs.syncs = fs.listings = 0;
    const double start = wall_seconds();
    for (long n = 0; n < count; ++n) data.file.append_record(fields);
    best.wall.push_back(wall_seconds() - start);
    syncs = fs.syncs;
    listings = fs.listings;
    history = std::filesystem::file_size("ADDS.HIS");
  }
  char what[64];
  std::snprintf(what, sizeof what, "%ld adds", count);
  best.print(what, syncs, listings, count);
  std::printf("history after %ld adds: %ju bytes, %.0f bytes per 1,000 adds\n", count + 1, history,
              static_cast<double>(history) * 1000 / static_cast<double>(count + 1));
}

void replace(long records, int runs, bool bulk) {
  Best best;
  long syncs = 0;
  for (int run = 0; run < runs; ++run) {
    clear("REPL");
    {
      std::FILE* f = std::fopen("REPL", "wb");
      for (long n = 1; n <= records; ++n) std::fputs(record(n).c_str(), f);
      std::fclose(f);
    }
    CountingFileSystem fs;
    StandaloneDataFile data(fs, "REPL", ".");
    data.file.lock = lock_data_file(fs, "REPL");
    data.file.load(OpenMode::read_write);
    data.file.history()->steps();
    fs.syncs = 0;
    const double start = wall_seconds();
    RecordFile& file = data.file.records;
    file.open("REPL");
    // The scan's way: every record read, its text replaced, written back.
    // One bulk step, or a step whose old records are saved one by one, each synced before
    // its record is rewritten, as a journal entry was.
    file.begin_batch(bulk, "replace SMITH~~SMYTHE");
    for (long n = 1; n <= records; ++n) {
      file.read(n);
      std::string bytes = file.buffer().bytes;
      bytes.replace(bytes.find("SMITH"), 5, "SMYTHE");
      file.write_bytes(n, bytes);
    }
    file.close();
    best.wall.push_back(wall_seconds() - start);
    syncs = fs.syncs;
  }
  char what[80];
  std::snprintf(what, sizeof what, "~~ replace of %ld records, %s", records,
                bulk ? "one step" : "a sync a record");
  best.print(what, syncs, 0, 1);
  std::printf("history after it: %ju bytes\n", std::filesystem::file_size("REPL.HIS"));
}

}  // namespace
}  // namespace recordia

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: history_bench DIR ADDS RECORDS [RUNS]\n");
    return 2;
  }
  std::filesystem::current_path(argv[1]);
  const long add_count = std::atol(argv[2]);
  const long records = std::atol(argv[3]);
  const int runs = argc > 4 ? std::atoi(argv[4]) : 5;
  recordia::adds(add_count, runs);
  recordia::replace(records, runs, true);
  if (std::getenv("HISTORY_BENCH_PER_RECORD")) recordia::replace(records, 1, false);
  return 0;
}
