// The printer destinations: a file appended to, a pipe to a command, and the failures that
// become printer error numbers.
#include "print/printer_destination.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "shell/console/jumps.h"

namespace recordia::testing {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  TempDir() {
    char tmpl[] = "/tmp/recordia-printer-XXXXXX";
    path = ::mkdtemp(tmpl);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string file(const std::string& name) const { return path + "/" + name; }
  std::string path;
};

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

int error_of(PrinterSink& sink, std::string_view bytes) {
  try {
    sink.write(bytes);
  } catch (const BasicError& e) {
    return e.number;
  }
  return 0;
}

TEST(PrinterDestination, AFileIsOpenedAtTheFirstWriteAndAppendedTo) {
  TempDir dir;
  const std::string path = dir.file("printer.out");
  {
    std::ofstream(path) << "old\n";
    auto sink = make_printer_sink(path);
    EXPECT_EQ(read_all(path), "old\n");
    sink->write("AB\r\n");
    sink->write(std::string("\x1b\x0f\0", 3));
  }
  EXPECT_EQ(read_all(path), std::string("old\nAB\r\n\x1b\x0f\0", 11));
}

TEST(PrinterDestination, WithoutASettingThePrinterIsLpt1PrnInTheCurrentDirectory) {
  TempDir dir;
  const fs::path old = fs::current_path();
  fs::current_path(dir.path);
  {
    auto sink = make_printer_sink("");
    sink->write("X");
  }
  fs::current_path(old);
  EXPECT_EQ(read_all(dir.file("LPT1.PRN")), "X");
}

TEST(PrinterDestination, APathThatCannotBeOpenedIsReportedWhenPrinting) {
  TempDir dir;
  auto missing = make_printer_sink(dir.file("no/such/dir/out"));
  EXPECT_EQ(error_of(*missing, "X"), 76);
  ::chmod(dir.path.c_str(), 0500);
  if (::geteuid() != 0) {
    auto denied = make_printer_sink(dir.file("out"));
    EXPECT_EQ(error_of(*denied, "X"), 70);
  }
  ::chmod(dir.path.c_str(), 0700);
  auto nothing = make_printer_sink(dir.file("untouched"));
  nothing->write("");
  EXPECT_FALSE(fs::exists(dir.file("untouched")));
}

TEST(PrinterDestination, APipeCarriesTheBytesToTheCommand) {
  TempDir dir;
  const std::string out = dir.file("piped");
  {
    auto sink = make_printer_sink("|cat > '" + out + "'");
    sink->write("LABEL 1\r\n");
    sink->write("LABEL 2\r\n");
  }  // the sink closes the pipe and waits for the command
  EXPECT_EQ(read_all(out), "LABEL 1\r\nLABEL 2\r\n");
}

TEST(PrinterDestination, ACommandThatHasGoneIsAnIoFaultAndIsStartedAgainNextTime) {
  ::signal(SIGPIPE, SIG_IGN);  // as the program does, so a closed pipe is an error, not a kill
  TempDir dir;
  const std::string out = dir.file("piped");
  {
    auto sink = make_printer_sink("|head -c 3 >> '" + out + "'");
    sink->write("ABC");
    // The command ends after three bytes. The next bytes may still fit the pipe before it
    // has ended; soon after, the closed pipe is reported.
    int error = 0;
    for (int i = 0; i < 200 && error == 0; ++i) {
      error = error_of(*sink, std::string(4096, 'x'));
      if (error == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(error, 57);
    sink->write("DEF");
  }
  EXPECT_EQ(read_all(out), "ABCDEF");
}

TEST(PrinterDestination, ACommandThatExitsAtOnceIsAnIoFault) {
  ::signal(SIGPIPE, SIG_IGN);
  auto sink = make_printer_sink("|exit 0");
  int error = 0;
  for (int i = 0; i < 200 && error == 0; ++i) {
    error = error_of(*sink, std::string(4096, 'x'));
    if (error == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(error, 57);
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
