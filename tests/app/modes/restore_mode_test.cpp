// recordia --restore NAME: the safety copy put back byte for byte under the lock, and every
// way it refuses.
#include "app/modes/restore_mode.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/data_file_lock.h"
#include "support/scratch_folder.h"
#include "support/temporary_files.h"
#include "testing/faulty_file_system.h"

namespace recordia {
namespace {

namespace fs = std::filesystem;

class RestoreModeTest : public ::testing::Test, protected ScratchFolder {
 protected:
  RestoreModeTest() : ScratchFolder("recordia-restore") {
    old_dir = fs::current_path();
    fs::current_path(dir);
    put("CLIENTS", kNow);
    put("CLIENTS.CNT", "3\r\n");
    put("CLIENTS.BAK", kBefore);
    put("CLIENTS.CNT.BAK", "2\r\n");
  }
  ~RestoreModeTest() override { fs::current_path(old_dir); }
  // The mode's exit status, with what it wrote to stderr in *message.
  int restore(const std::vector<std::string>& args, std::string* message = nullptr,
              FileSystem& fs = posix_file_system(), RestoreOptions options = {true, {}}) {
    ::testing::internal::CaptureStderr();
    const int status = restore_mode(fs, args, options);
    const std::string text = ::testing::internal::GetCapturedStderr();
    if (message) *message = text;
    return status;
  }

  const std::string kBefore = std::string(300, 'a');
  const std::string kNow = std::string(300, 'A') + std::string(300, 'B');
  fs::path old_dir;
};

TEST_F(RestoreModeTest, PutsBothCopiesBackAndKeepsThem) {
  std::string message;
  EXPECT_EQ(restore({"clients"}, &message), 0);
  EXPECT_EQ(get("CLIENTS"), kBefore);
  EXPECT_EQ(get("CLIENTS.CNT"), "2\r\n");
  EXPECT_EQ(get("CLIENTS.BAK"), kBefore);
  EXPECT_EQ(get("CLIENTS.CNT.BAK"), "2\r\n");
  EXPECT_EQ(message,
            "recordia: restored CLIENTS (1 record) from CLIENTS.BAK and CLIENTS.CNT from "
            "CLIENTS.CNT.BAK\n");
  EXPECT_TRUE(temporary_files_in(dir).empty());
  // Afterwards the data file is free again.
  EXPECT_TRUE(lock_data_file(posix_file_system(), "CLIENTS"));
}

TEST_F(RestoreModeTest, WithoutACountCopyOnlyTheRecordFileComesBack) {
  fs::remove(dir + "/CLIENTS.CNT.BAK");
  std::string message;
  EXPECT_EQ(restore({"CLIENTS"}, &message), 0);
  EXPECT_EQ(get("CLIENTS"), kBefore);
  EXPECT_EQ(get("CLIENTS.CNT"), "3\r\n");
  EXPECT_NE(message.find("there was no CLIENTS.CNT.BAK"), std::string::npos) << message;
}

TEST_F(RestoreModeTest, RefusalsChangeNothing) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string says;
  };
  const Case cases[] = {
      {{}, 2, "Usage: recordia --restore NAME"},
      {{"CLIENTS", "MORE"}, 2, "Usage: recordia --restore NAME"},
      {{"NOCOPY"}, 1, "there is no safety copy NOCOPY.BAK of data file NOCOPY; nothing restored"},
      // A name that cannot be a data file is a usage error, as in every mode.
      {{"."}, 2, "error 64 (bad file name)"},
      {{"CLIENTS.BAK"}, 2, "CLIENTS.BAK names a file of a data file, not a data file"},
      {{"clients.cnt"}, 2, "clients.cnt names a file of a data file, not a data file"},
  };
  for (const Case& c : cases) {
    std::string message;
    EXPECT_EQ(restore(c.args, &message), c.status) << c.says;
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    EXPECT_EQ(get("CLIENTS"), kNow);
    EXPECT_EQ(get("CLIENTS.CNT"), "3\r\n");
  }
  EXPECT_FALSE(fs::exists(dir + "/NOCOPY"));
}

TEST_F(RestoreModeTest, ADataFileInUseIsRefused) {
  std::optional<DataFileLock> other_program = lock_data_file(posix_file_system(), "CLIENTS");
  ASSERT_TRUE(other_program);
  std::string message;
  EXPECT_EQ(restore({"CLIENTS"}, &message), 1);
  EXPECT_EQ(message,
            "recordia: data file CLIENTS is in use by another program; nothing restored\n");
  EXPECT_EQ(get("CLIENTS"), kNow);
  EXPECT_EQ(get("CLIENTS.CNT"), "3\r\n");
}

TEST_F(RestoreModeTest, AFailedCopyLeavesTheRecordFileAsItWas) {
  // The records put back cannot be made durable.
  FaultyFileSystem no_copy(posix_file_system(), [](const std::string& op, const std::string& path) {
    return op == "sync" && (path == "CLIENTS" || path.ends_with("/CLIENTS")) ? EIO : 0;
  });
  std::string message;
  EXPECT_EQ(restore({"CLIENTS"}, &message, no_copy), 1);
  EXPECT_EQ(get("CLIENTS"), kNow);
  EXPECT_NE(message.find("the record file is as it was"), std::string::npos) << message;
}

}  // namespace
}  // namespace recordia
