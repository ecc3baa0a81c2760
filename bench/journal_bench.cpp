// What the data file's history (its write-ahead log NAME.HIS) costs: 10,000 adds (each one
// record appended and the count file rewritten, as the Add Record screen does) and an import of
// 1,000,000 records into a new data file, each with the journal and with a file system that makes
// the journal's operations free (its file kept in memory, its syncs, its removal and the folder
// syncs that go with them skipped), so the difference is the journal's. Best, median and worst of
// RUNS in one run, wall and processor seconds, in a folder on the disk under test.
//   journal_bench DIR [RUNS [ADDS [RECORDS]]]    ADDS: 10,000; RECORDS imported: 1,000,000
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/modes/import_mode.h"
#include "cpu_seconds.h"
#include "data/data_file.h"
#include "data/data_file_lock.h"
#include "grouped_count.h"
#include "platform/file_system.h"

namespace recordia {
namespace {

bool is_journal(const std::string& path) {
  return path.size() > 4 && path.compare(path.size() - 4, 4, ".HIS") == 0;
}

// The host's file system with the journal's operations made free.
class NoJournalFileSystem : public FileSystem {
 public:
  int open(const std::string& path, unsigned flags, unsigned mode) override {
    if (!is_journal(path)) return other(host().open(path, flags, mode));
    const int fd = ::memfd_create("journal", MFD_CLOEXEC);
    journals_.insert(fd);
    journal_op_ = true;
    return fd;
  }
  int close(int fd) override {
    if (journals_.erase(fd) != 0) journal_op_ = true;
    return host().close(fd);
  }
  long long pread(int fd, char* b, std::size_t n, std::uint64_t o) override {
    return host().pread(fd, b, n, o);
  }
  long long pwrite(int fd, const char* b, std::size_t n, std::uint64_t o) override {
    if (!journals_.contains(fd)) journal_op_ = false;
    return host().pwrite(fd, b, n, o);
  }
  long long read(int fd, char* b, std::size_t n) override { return host().read(fd, b, n); }
  long long write(int fd, const char* b, std::size_t n) override {
    return other(host().write(fd, b, n));
  }
  int sync(int fd) override {
    if (journals_.contains(fd)) return 0;
    return other(host().sync(fd));
  }
  int truncate(int fd, std::uint64_t length) override { return host().truncate(fd, length); }
  int change_mode(int fd, unsigned mode) override { return host().change_mode(fd, mode); }
  int status(int fd, FileStatus& out) override { return host().status(fd, out); }
  int status_of(const std::string& path, FileStatus& out, bool follow) override {
    if (is_journal(path)) {
      out = FileStatus{};
      return -ENOENT;
    }
    return host().status_of(path, out, follow);
  }
  int real_path(const std::string& path, std::string& out) override {
    return host().real_path(path, out);
  }
  int lock(int fd) override { return host().lock(fd); }
  int wait_writable(int fd, int timeout_ms) override {
    return host().wait_writable(fd, timeout_ms);
  }
  int link(const std::string& from, const std::string& to) override {
    return other(host().link(from, to));
  }
  int rename(const std::string& from, const std::string& to) override {
    return other(host().rename(from, to));
  }
  int remove(const std::string& path) override {
    if (is_journal(path)) {
      journal_op_ = true;
      return 0;
    }
    return other(host().remove(path));
  }
  int sync_folder(const std::string& path) override {
    if (journal_op_) return 0;  // the folder sync that makes the journal's name durable
    return host().sync_folder(path);
  }
  int list_folder(const std::string& path, std::vector<std::string>& names) override {
    return host().list_folder(path, names);
  }
  long long copy_content(int from_fd, int to_fd) override {
    return host().copy_content(from_fd, to_fd);
  }
  unsigned long long free_bytes(const std::string& path) override {
    return host().free_bytes(path);
  }

 private:
  static FileSystem& host() { return posix_file_system(); }
  template <class T>
  T other(T result) {
    journal_op_ = false;
    return result;
  }
  std::set<int> journals_;
  bool journal_op_ = false;
};

struct Times {
  std::vector<double> wall, cpu;
  void print(const char* label) {
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("%-28s wall %.3f / %.3f / %.3f s   cpu %.3f / %.3f / %.3f s\n", label, wall.front(),
                wall[wall.size() / 2], wall.back(), cpu.front(), cpu[cpu.size() / 2], cpu.back());
  }
};

template <class F>
void time_once(Times& times, F&& run) {
  const auto start = std::chrono::steady_clock::now();
  const double cpu_start = cpu_seconds();
  run();
  times.cpu.push_back(cpu_seconds() - cpu_start);
  times.wall.push_back(
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void clear_data_file(const std::string& name) {
  for (const char* extension : {"", ".DAT", ".FLD", ".CNT", ".HIS"})
    std::filesystem::remove(name + extension);
}

void adds(FileSystem& fs, long count) {
  clear_data_file("ADDS");
  StandaloneDataFile data(fs, "ADDS", ".");
  data.file.lock = lock_data_file(fs, "ADDS");
  data.file.load(OpenMode::read_write);
  RecordFields fields = {"ACCT 1001",     "HARRIET QUENBY", "14 LARKSPUR LANE",
                         "MILLBROOK, OR", "97402",          "QUENBY"};
  for (long n = 0; n < count; ++n) data.file.append_record(fields);
}

void import(FileSystem& fs) {
  clear_data_file("IMPORTED");
  if (std::freopen("/dev/null", "w", stderr) == nullptr) std::abort();  // the import's report
  if (import_mode(fs, {"IMPORTED", "rows.csv"}, ".") != 0) std::abort();
}

}  // namespace
}  // namespace recordia

int main(int argc, char** argv) {
  using namespace recordia;
  if (argc < 2) {
    std::fprintf(stderr, "usage: journal_bench DIR [RUNS [ADDS [RECORDS]]]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  const long add_count = argc > 3 ? std::atol(argv[3]) : 10000;
  const long records = argc > 4 ? std::atol(argv[4]) : 1000000;
  std::filesystem::current_path(argv[1]);
  {
    std::ofstream rows("rows.csv", std::ios::binary);
    for (long n = 1; n <= records; ++n)
      rows << n << ",CUSTOMER " << n << ",STREET " << n % 977 << ",MILLBROOK OR,97402,NAME\r\n";
  }
  NoJournalFileSystem no_journal;
  Times adds_with, adds_without, import_with, import_without;
  for (int run = 0; run < runs; ++run) {
    time_once(adds_with, [&] { adds(posix_file_system(), add_count); });
    time_once(adds_without, [&] { adds(no_journal, add_count); });
    time_once(import_with, [] { import(posix_file_system()); });
    time_once(import_without, [&] { import(no_journal); });
  }
  std::printf("best / median / worst of %d runs\n", runs);
  const std::string added = grouped_count(add_count) + " adds, ";
  const std::string imported = "import " + grouped_count(records) + ", ";
  adds_with.print((added + "journal").c_str());
  adds_without.print((added + "no journal").c_str());
  import_with.print((imported + "journal").c_str());
  import_without.print((imported + "no journal").c_str());
  return 0;
}
