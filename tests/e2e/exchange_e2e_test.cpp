// End-to-end: the real binary's --export and --import modes run without a screen, from a
// shell: the demo data file exported through a pipe and imported again, and the exit status
// of each kind of failure.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace recordia::e2e {
namespace {

namespace fs = std::filesystem;

class ExchangeE2eTest : public ::testing::Test {
 protected:
  ExchangeE2eTest() {
    char tmpl[] = "/tmp/recordia-exchange-e2e-XXXXXX";
    dir = ::mkdtemp(tmpl);
    for (const char* name : {"DEMO", "DEMO.DAT", "DEMO.FLD", "DEMO.CNT", "RCPR.DAT"})
      fs::copy_file(fs::path(RECORDIA_SOURCE_DATA_DIR) / name, fs::path(dir) / name);
  }
  ~ExchangeE2eTest() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // The exit status of a shell command run in the folder, with stdin closed.
  int shell(const std::string& command) {
    std::string line =
        "cd '" + dir + "' && export ASAN_OPTIONS=detect_leaks=0 && { " + command + "; } </dev/null";
    int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string read(const std::string& name) {
    std::ifstream in(fs::path(dir) / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  std::string dir;
  const std::string binary = RECORDIA_BINARY;
};

TEST_F(ExchangeE2eTest, ExportThroughAPipeAndImportBack) {
  ASSERT_EQ(shell(binary + " --export demo 2>err.txt | cat >demo.csv"), 0);
  EXPECT_EQ(read("err.txt"), "recordia: exported 30 records of DEMO to standard output\n");
  ASSERT_EQ(shell(binary + " --import COPY demo.csv 2>err.txt"), 0);
  EXPECT_EQ(read("err.txt"), "recordia: imported 30 records into COPY as records 1 to 30\n");
  EXPECT_EQ(read("COPY"), read("DEMO"));
  EXPECT_EQ(read("COPY.CNT"), "31\r\n");
}

TEST_F(ExchangeE2eTest, ExitStatusTellsUsageErrorsFromDataErrors) {
  EXPECT_EQ(shell(binary + " --import ONLYNAME 2>/dev/null"), 2);
  EXPECT_EQ(shell(binary + " --export 2>/dev/null"), 2);
  EXPECT_EQ(shell(binary + " --export NOPE out.csv 2>/dev/null"), 1);
  EXPECT_EQ(shell("printf 'a,b,c,d,e,f,g\\r\\n' >bad.csv && " + binary +
                  " --import DEMO bad.csv 2>/dev/null"),
            1);
  EXPECT_FALSE(fs::exists(fs::path(dir) / "NOPE"));
  EXPECT_FALSE(fs::exists(fs::path(dir) / "out.csv"));
  EXPECT_EQ(read("DEMO.CNT"), "31\r\n");
}

}  // namespace
}  // namespace recordia::e2e
