// Data file names that cannot name a record file are refused with error 64 before any file is
// written; the record file is opened first, so a failing one leaves no companion files; a
// drive letter means the current folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/program_fixture.h"

namespace recordia::testing {
namespace {

namespace fs = std::filesystem;

class DataFileNamesTest : public ProgramTest {
 protected:
  // The entries of the folder (and of its DATA folder), sorted.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir))
      names.push_back(fs::relative(e.path(), dir).string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(DataFileNamesTest, FoldersSeparatorsAndDotsAreError64AndWriteNothing) {
  fs::create_directory(dir + "/DATA");
  make_data_file("OLD", {{"A", "", "", "", "", ""}});
  terminal.type("");
  run("OLD");
  const std::vector<std::string> before = entries();
  const bool root_had_dat = fs::exists("/.DAT") || fs::exists("/.FLD");
  for (const std::string name : {".", "..", "/", "\\", "DATA", "data", "DATA/", "DATA\\", "DATA\\.",
                                 "DATA/..", "NEW\\", "C:", "C:\\", "C:."}) {
    SCOPED_TRACE("name '" + name + "'");
    // At the file-name prompt and on the command line.
    terminal.type("3" + name + "\r");
    resume();
    EXPECT_EQ(text_at(25, 25, 34), "Error  64 . Press any key for menu");
    EXPECT_EQ(entries(), before);
    terminal.type("");
    run(name);
    EXPECT_EQ(text_at(25, 25, 34), "Error  64 . Press any key for menu");
    EXPECT_EQ(entries(), before);
    // No record count is left from the previous data file.
    EXPECT_EQ(app.state.next_record_number, 0);
  }
  if (!root_had_dat) {
    EXPECT_FALSE(fs::exists("/.DAT"));
    EXPECT_FALSE(fs::exists("/.FLD"));
  }
}

TEST_F(DataFileNamesTest, ARecordFileThatCannotBeCreatedLeavesNoCompanionFiles) {
  // A missing folder, and a name that leads into one (a dangling link).
  fs::create_symlink("NOWHERE/X", dir + "/LINKED");
  const std::vector<std::string> before = entries();
  for (const std::string name : {"NOPE\\X", "LINKED"}) {
    SCOPED_TRACE(name);
    run(name);
    EXPECT_EQ(text_at(25, 25, 34), "Error  76 . Press any key for menu");
    EXPECT_EQ(entries(), before);
  }
}

TEST_F(DataFileNamesTest, ADriveLetterMeansTheCurrentFolder) {
  fs::create_directory(dir + "/DATA");
  struct Case {
    std::string name;
    std::string folder;  // where the files go, under the current folder
  };
  const Case cases[] = {{"C:\\DRIVEX", ""}, {"c:DRIVEY", ""}, {"D:\\DATA\\DRIVEZ", "DATA/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    terminal.type("");
    run(c.name);
    const std::string base = c.folder + c.name.substr(c.name.find_last_of(":\\") + 1);
    for (const std::string ext : {"", ".DAT", ".FLD", ".CNT"})
      EXPECT_TRUE(exists(base + ext)) << base + ext;
    EXPECT_FALSE(fs::exists("/" + base));
    EXPECT_EQ(app.state.next_record_number, 1);
  }
}

}  // namespace
}  // namespace recordia::testing
