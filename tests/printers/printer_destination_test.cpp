// The printer destinations: a file appended to, a pipe to a command, and the failures that
// become printer error numbers.
#include "printers/printer_destination.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/jumps.h"
#include "printers/job_description.h"
#include "printers/printer_io.h"
#include "support/file_text.h"
#include "support/printer_error.h"
#include "support/scratch_folder.h"
#include "testing/faulty_file_system.h"

namespace recordia::testing {
namespace {

namespace fs = std::filesystem;

// A scratch folder for one test.
struct TempDir : ScratchFolder {
  TempDir() : ScratchFolder("recordia-printer") {}
};

TEST(PrinterDestination, AFileIsOpenedAtTheFirstWriteAndAppendedTo) {
  TempDir dir;
  const std::string path = dir.file("printer.out");
  {
    std::ofstream(path) << "old\n";
    auto sink = make_printer_sink(path);
    EXPECT_EQ(read_file_text(path), "old\n");
    sink->write("AB\r\n");
    sink->write(std::string("\x1b\x0f\0", 3));
  }
  EXPECT_EQ(read_file_text(path), std::string("old\nAB\r\n\x1b\x0f\0", 11));
}

// A guard that refuses the paths named in refused_paths, and once open the files that are
// (device and inode) one of refused_files when the printout has a data file; it keeps what it
// was asked.
struct StubGuard {
  std::vector<std::string> refused_paths, refused_files;
  std::vector<std::string> paths_asked, data_files_asked;

  PrinterFileGuard guard() {
    return {[this](FileSystem&, const std::string& path) {
              paths_asked.push_back(path);
              return std::find(refused_paths.begin(), refused_paths.end(), path) !=
                     refused_paths.end();
            },
            [this](FileSystem&, const FileStatus& file, std::string_view data_file) {
              data_files_asked.emplace_back(data_file);
              struct stat st {};
              for (const std::string& path : refused_files)
                if (::stat(path.c_str(), &st) == 0 && st.st_dev == file.device &&
                    st.st_ino == file.inode)
                  return true;
              return false;
            }};
  }
};

TEST(PrinterDestination, APathTheGuardRefusesIsBadFileNameAndGetsNoByte) {
  TempDir dir;
  std::ofstream(dir.file("DEMO.CNT")) << "2\r\n";
  StubGuard stub;
  stub.refused_paths = {dir.file("DEMO.CNT"), dir.file("DEMO.JNL")};
  for (const std::string name : {"DEMO.CNT", "DEMO.JNL"}) {
    SCOPED_TRACE(name);
    const std::string before = read_file_text(dir.file(name));
    PathPrinterSink sink(dir.file(name), kPrinterTimeoutMs, posix_file_system(), stub.guard());
    EXPECT_EQ(error_of(sink, "label\r\n"), 64);
    EXPECT_EQ(read_file_text(dir.file(name)), before);
  }
  EXPECT_FALSE(fs::exists(dir.file("DEMO.JNL")));
  // A path the guard lets through takes the bytes; each path was asked about before its open.
  auto sink = make_printer_sink(dir.file("DEMO.PRN"), kPrinterTimeoutMs, stub.guard());
  EXPECT_EQ(error_of(*sink, "label\r\n"), 0);
  sink->end_job();
  EXPECT_EQ(read_file_text(dir.file("DEMO.PRN")), "label\r\n");
  EXPECT_EQ(stub.paths_asked, (std::vector<std::string>{dir.file("DEMO.CNT"), dir.file("DEMO.JNL"),
                                                        dir.file("DEMO.PRN")}));
}

TEST(PrinterDestination, AFileTheGuardRefusesOnceOpenIsBadFileNameAndOneTheOpenMadeGoes) {
  // The guard is asked about the file opened, whatever name led to it, with the printout's
  // data file. A file the open made is taken away again; a file that was there keeps its bytes.
  TempDir dir;
  const std::string record = std::string(300, 'r');
  std::ofstream(dir.file("DEMO")) << record;
  fs::create_symlink("DEMO", dir.file("lp.prn"));
  fs::create_symlink("DEMO.JNL", dir.file("j.prn"));
  StubGuard stub;
  stub.refused_files = {dir.file("DEMO"), dir.file("DEMO.JNL")};
  for (const std::string name : {"lp.prn", "j.prn"}) {
    SCOPED_TRACE(name);
    PathPrinterSink sink(dir.file(name), kPrinterTimeoutMs, posix_file_system(), stub.guard());
    sink.begin_job();
    sink.describe_job(JobDescription{"DEMO", PrintoutKind::FormFeed});
    EXPECT_EQ(error_of(sink, " \r\n"), 64);
  }
  EXPECT_EQ(read_file_text(dir.file("DEMO")), record);
  EXPECT_FALSE(fs::exists(dir.file("DEMO.JNL")));
  EXPECT_EQ(stub.data_files_asked, (std::vector<std::string>{"DEMO", "DEMO"}));

  // A job of no data file is not asked about: not even after one that had a data file.
  std::ofstream(dir.file("plain.prn")) << "";
  stub.refused_files = {dir.file("plain.prn")};
  PathPrinterSink sink(dir.file("plain.prn"), kPrinterTimeoutMs, posix_file_system(), stub.guard());
  sink.begin_job();
  sink.describe_job(JobDescription{"DEMO", PrintoutKind::FormFeed});
  EXPECT_EQ(error_of(sink, "A"), 64);
  sink.begin_job();
  EXPECT_EQ(error_of(sink, "B"), 0);
  sink.end_job();
  EXPECT_EQ(read_file_text(dir.file("plain.prn")), "B");
  EXPECT_EQ(stub.data_files_asked.size(), 3u);
}

TEST(PrinterDestination, WithoutASettingThePrinterIsLpt1PrnInTheCurrentDirectory) {
  TempDir dir;
  const fs::path old = fs::current_path();
  fs::current_path(dir.dir);
  {
    auto sink = make_printer_sink("");
    sink->write("X");
  }
  fs::current_path(old);
  EXPECT_EQ(read_file_text(dir.file("LPT1.PRN")), "X");
}

TEST(PrinterDestination, APathThatCannotBeOpenedIsReportedWhenPrinting) {
  TempDir dir;
  auto missing = make_printer_sink(dir.file("no/such/dir/out"));
  EXPECT_EQ(error_of(*missing, "X"), 76);
  ::chmod(dir.dir.c_str(), 0500);
  if (::geteuid() != 0) {
    auto denied = make_printer_sink(dir.file("out"));
    EXPECT_EQ(error_of(*denied, "X"), 70);
  }
  ::chmod(dir.dir.c_str(), 0700);
  auto nothing = make_printer_sink(dir.file("untouched"));
  nothing->write("");
  EXPECT_FALSE(fs::exists(dir.file("untouched")));
}

// Runs one job of the sink: begin, the writes, end. Returns the error number raised, 0 when
// none.
int job_error(PrinterSink& sink, std::initializer_list<std::string_view> writes) {
  try {
    sink.begin_job();
    for (std::string_view bytes : writes) sink.write(bytes);
    sink.end_job();
  } catch (const BasicError& e) {
    return e.number;
  }
  return 0;
}

TEST(PrinterDestination, EachJobOfAPipeIsOneRunOfTheCommandThatEndsWithTheJob) {
  TempDir dir;
  // Every run of the command stores its job in a file of its own.
  const std::string command = "|cat > \"" + dir.dir + "/job-$$\"";
  auto sink = make_printer_sink(command);
  ASSERT_EQ(job_error(*sink, {"LABEL 1\r\n", "LINE 2\r\n"}), 0);
  // The first job is complete before the second begins: the command has ended.
  std::vector<std::string> jobs;
  for (const auto& entry : fs::directory_iterator(dir.dir))
    jobs.push_back(read_file_text(entry.path()));
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0], "LABEL 1\r\nLINE 2\r\n");
  ASSERT_EQ(job_error(*sink, {"REPORT\r\n"}), 0);
  ASSERT_EQ(job_error(*sink, {}), 0);  // a printout of no bytes starts no command
  jobs.clear();
  for (const auto& entry : fs::directory_iterator(dir.dir))
    jobs.push_back(read_file_text(entry.path()));
  std::sort(jobs.begin(), jobs.end());
  EXPECT_EQ(jobs, (std::vector<std::string>{"LABEL 1\r\nLINE 2\r\n", "REPORT\r\n"}));
}

TEST(PrinterDestination, ACommandThatFailsOrLeavesBytesUntakenIsAnIoFaultAtTheJobsEnd) {
  ::signal(SIGPIPE, SIG_IGN);  // as the program does, so a closed pipe is an error, not a kill
  struct Case {
    const char* command;
    int error;
  };
  const Case cases[] = {
      {"|false", 57},                   // exits with status 1
      {"|cat >/dev/null; exit 3", 57},  // takes the job, then fails
      {"|head -c 10 >/dev/null", 57},   // exits 0 with bytes of the job left in the pipe
      {"|kill -9 $$", 57},              // killed
      {"|no-such-command-here", 57},    // the shell cannot start it
      {"|cat >/dev/null", 0},
  };
  for (const Case& c : cases) {
    auto sink = make_printer_sink(c.command);
    EXPECT_EQ(job_error(*sink, {std::string(300, 'x')}), c.error) << c.command;
    // The next job starts the command again.
    EXPECT_EQ(job_error(*sink, {std::string(300, 'y')}), c.error) << c.command;
  }
}

TEST(PrinterDestination, ACommandThatTakesNothingTimesOutAndItsProcessGroupIsEnded) {
  TempDir dir;
  const std::string pid_file = dir.file("pid");
  // The shell forks sleep, which would outlive the shell if only the shell were ended.
  auto sink = make_printer_sink("|sleep 30 & echo $! > '" + pid_file + "'; wait", 300);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(job_error(*sink, {"ONE LABEL\r\n"}), 24);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  const pid_t sleeper = static_cast<pid_t>(std::stol(read_file_text(pid_file)));
  // Ended: gone, or a zombie that init has not reaped yet.
  auto ended = [&] {
    if (::kill(sleeper, 0) != 0) return true;
    const std::string stat = read_file_text("/proc/" + std::to_string(sleeper) + "/stat");
    const std::size_t paren = stat.rfind(')');
    return paren != std::string::npos && stat.size() > paren + 2 && stat[paren + 2] == 'Z';
  };
  bool gone = false;
  for (int i = 0; i < 200 && !gone; ++i) {
    gone = ended();
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(gone);
}

TEST(PrinterDestination, ACommandThatHasGoneMidJobIsAnIoFault) {
  ::signal(SIGPIPE, SIG_IGN);
  auto sink = make_printer_sink("|exit 0");
  sink->begin_job();
  int error = 0;
  for (int i = 0; i < 200 && error == 0; ++i) {
    error = error_of(*sink, std::string(4096, 'x'));
    if (error == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(error, 57);
}

TEST(PrinterDestination, AFileIsClosedAtTheEndOfEachJob) {
  TempDir dir;
  const std::string path = dir.file("printer.out");
  auto sink = make_printer_sink(path);
  ASSERT_EQ(job_error(*sink, {"JOB 1\r\n"}), 0);
  // Another program sees the whole job while the destination is still in use.
  EXPECT_EQ(read_file_text(path), "JOB 1\r\n");
  fs::remove(path);
  ASSERT_EQ(job_error(*sink, {"JOB 2\r\n"}), 0);
  EXPECT_EQ(read_file_text(path), "JOB 2\r\n");  // opened again, so a new file
}

TEST(PrinterDestination, AFifoThatNobodyReadsTimesOut) {
  TempDir dir;
  const std::string fifo = dir.file("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  // No reader at all: the open is retried until the time is up.
  PathPrinterSink no_reader(fifo, 150);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(error_of(no_reader, "X"), 24);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(140));
  EXPECT_LT(waited, std::chrono::seconds(3));

  // A reader that never reads: the pipe fills and the write times out.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  PathPrinterSink stuck(fifo, 150);
  EXPECT_EQ(error_of(stuck, std::string(1 << 20, 'x')), 24);
  // Once the reader takes the bytes the printer works again.
  char buffer[1 << 16];
  while (::read(reader, buffer, sizeof buffer) > 0) {
  }
  EXPECT_EQ(error_of(stuck, "OK"), 0);
  ssize_t n = ::read(reader, buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "OK");
  ::close(reader);
}

TEST(PrinterDestination, AFullDiskIsOutOfPaper) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  auto sink = make_printer_sink("/dev/full");
  EXPECT_EQ(error_of(*sink, "X"), 27);
}

}  // namespace
}  // namespace recordia::testing

namespace recordia {
namespace {

// A printer file goes through the file-system seam: a regular file takes each job's bytes when
// the job ends (a print run is a few writes), a device or named pipe takes each piece at once,
// and a disk that fills is out of paper.
TEST(PrinterFileSeamTest, JobsAreAppendedAndAFullDiskIsOutOfPaper) {
  MemoryFileSystem disk;
  FaultyFileSystem fs(disk);
  disk.put("LPT1.PRN", "old ");
  PathPrinterSink sink("LPT1.PRN", 1000, fs);
  for (const char* job : {"one ", "two"}) {
    sink.begin_job();
    sink.write(job);
    EXPECT_EQ(disk.get("LPT1.PRN")->find(job), std::string::npos) << "held until the job ends";
    sink.end_job();
  }
  EXPECT_EQ(disk.get("LPT1.PRN"), "old one two");

  disk.make_fifo("PIPE");
  PathPrinterSink pipe("PIPE", 1000, fs);
  pipe.begin_job();
  pipe.write("now");
  EXPECT_EQ(disk.get("PIPE"), "now") << "a named pipe takes each piece at once";
  pipe.end_job();

  sink.begin_job();
  sink.write("three");
  fs.fail_at(1, ENOSPC);  // the write at the job's end
  try {
    sink.end_job();
    ADD_FAILURE() << "the full disk was not reported";
  } catch (const BasicError& error) {
    EXPECT_EQ(error.number, kOutOfPaper);
  }
  EXPECT_EQ(disk.get("LPT1.PRN"), "old one two");
}

}  // namespace
}  // namespace recordia
