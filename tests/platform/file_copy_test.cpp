// Whole-file copies: the bytes, the target replaced whole, a failure leaving it as it was.
#include "platform/file_copy.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/jumps.h"
#include "support/scratch_folder.h"
#include "support/temporary_files.h"

namespace recordia {
namespace {

namespace fs = std::filesystem;

class FileCopyTest : public ::testing::Test, protected ScratchFolder {
 protected:
  FileCopyTest() : ScratchFolder("recordia-copy") {}
  int error_of(const std::string& from, const std::string& to) {
    try {
      copy_file_atomically(posix_file_system(), dir + "/" + from, dir + "/" + to);
    } catch (const BasicError& e) {
      return e.number;
    }
    return 0;
  }
};

TEST_F(FileCopyTest, CopiesEveryByteOverTheTarget) {
  std::string big;
  for (int i = 0; i < 3 * 1024 * 1024 + 17; ++i) big += static_cast<char>(i * 7);
  for (const std::string& bytes : {std::string(), std::string("\0\r\n\xFF", 4), big}) {
    put("FROM", bytes);
    put("TO", "an older, longer content than some of the copies");
    EXPECT_EQ(copy_file_atomically(posix_file_system(), dir + "/FROM", dir + "/TO"), bytes.size());
    EXPECT_EQ(get("TO"), bytes);
    EXPECT_TRUE(temporary_files_in(dir).empty());
  }
}

TEST_F(FileCopyTest, AFailureLeavesTheTargetAndNoTemporaryFile) {
  put("TO", "old");
  EXPECT_EQ(error_of("MISSING", "TO"), 53);
  EXPECT_EQ(get("TO"), "old");
  // The target is a folder: the rename fails after the copy was made.
  put("FROM", "new");
  fs::create_directory(dir + "/FOLDER");
  EXPECT_NE(error_of("FROM", "FOLDER"), 0);
  EXPECT_TRUE(fs::is_directory(dir + "/FOLDER"));
  EXPECT_TRUE(temporary_files_in(dir).empty());
  // A target in a missing folder is path not found.
  EXPECT_EQ(error_of("FROM", "NOWHERE/TO"), 76);
}

}  // namespace
}  // namespace recordia
