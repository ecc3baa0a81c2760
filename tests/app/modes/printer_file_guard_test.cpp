// The printer file destination under the data files' guard, as the program makes it: a file
// of a data file, by its name, a link or any other name, gets no byte.
#include "app/modes/printer_file_guard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/jumps.h"
#include "printers/job_description.h"
#include "support/file_text.h"
#include "support/printer_error.h"
#include "support/scratch_folder.h"

namespace recordia::testing {
namespace {

namespace fs = std::filesystem;

// A scratch folder for one test.
struct TempDir : ScratchFolder {
  TempDir() : ScratchFolder("recordia-printer") {}
};

// The sink of a RECORDIA_PRINTER setting, guarded as the program guards it.
std::unique_ptr<PrinterSink> guarded_sink(const std::string& setting) {
  return make_printer_sink(setting, kPrinterTimeoutMs, data_file_guard());
}

TEST(PrinterFileGuard, AFileOfADataFileIsBadFileNameAndGetsNoByte) {
  TempDir dir;
  const std::string record = std::string(300, 'r');
  std::ofstream(dir.file("DEMO")) << record;
  std::ofstream(dir.file("DEMO.CNT")) << "2\r\n";
  std::ofstream(dir.file("DEMO.BAK")) << record;
  std::ofstream(dir.file("RCPR.DAT")) << "7,0\r\n";
  for (const std::string name : {"DEMO", "DEMO.CNT", "demo.bak", "RCPR.DAT", "DEMO.JNL"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.file(name);
    const std::string before = read_file_text(path);
    auto sink = guarded_sink(path);
    EXPECT_EQ(error_of(*sink, "label\r\n"), 64);
    EXPECT_EQ(read_file_text(path), before);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("DEMO.JNL")));
  // A file beside them that belongs to no data file takes the bytes.
  auto sink = guarded_sink(dir.file("DEMO.PRN"));
  EXPECT_EQ(error_of(*sink, "label\r\n"), 0);
}

TEST(PrinterFileGuard, ALinkToAFileOfADataFileIsBadFileNameAndGetsNoByte) {
  // A symbolic or a hard link to a data file's file is that file, whatever its own name; and
  // a name anywhere that is a file of the printout's data file is refused too.
  TempDir dir;
  const std::string record = std::string(300, 'r');
  std::ofstream(dir.file("DEMO")) << record;
  std::ofstream(dir.file("DEMO.CNT")) << "1\r\n";
  std::ofstream(dir.file("DEMO.BAK")) << record;
  fs::create_directory(dir.file("elsewhere"));
  fs::create_symlink("DEMO", dir.file("lp.prn"));
  fs::create_symlink(dir.file("DEMO.CNT"), dir.file("cnt.prn"));
  fs::create_hard_link(dir.file("DEMO"), dir.file("lp-hard.prn"));
  fs::create_hard_link(dir.file("DEMO.BAK"), dir.file("elsewhere/bak.prn"));
  const fs::path old = fs::current_path();
  fs::current_path(dir.dir);
  for (const std::string name : {"lp.prn", "cnt.prn", "lp-hard.prn", "elsewhere/bak.prn"}) {
    SCOPED_TRACE(name);
    auto sink = guarded_sink(name);
    sink->begin_job();
    sink->describe_job(JobDescription{"DEMO", PrintoutKind::FormFeed});
    EXPECT_EQ(error_of(*sink, " \r\n"), 64);
  }
  fs::current_path(old);
  EXPECT_EQ(read_file_text(dir.file("DEMO")), record);
  EXPECT_EQ(read_file_text(dir.file("DEMO.CNT")), "1\r\n");
  EXPECT_EQ(read_file_text(dir.file("DEMO.BAK")), record);
}

}  // namespace
}  // namespace recordia::testing
