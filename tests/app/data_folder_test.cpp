// Where the installed program finds RCPR.DAT: the order of the folders and the first one
// that holds the file.
#include "app/data_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace recordia {
namespace {

using Folders = std::vector<std::string>;

TEST(DataFolderTest, FoldersInOrderAndTheSourceTreeOnlyForTheBuildFoldersProgram) {
  struct Case {
    const char* what;
    DataFolderPlaces places;
    Folders folders;
  };
  const Case cases[] = {
      {"installed program",
       {"", "/opt/rp/bin/recordia", "../share/recordia", "/usr/local/share/recordia", "/src/build",
        "/src/data"},
       {"/opt/rp/share/recordia", "/usr/local/share/recordia"}},
      {"environment first",
       {"/mine", "/opt/rp/bin/recordia", "../share/recordia", "/usr/share/recordia", "", ""},
       {"/mine", "/opt/rp/share/recordia", "/usr/share/recordia"}},
      {"program of the build folder",
       {"", "/src/build/recordia", "../share/recordia", "/usr/local/share/recordia", "/src/build",
        "/src/data"},
       {"/src/share/recordia", "/usr/local/share/recordia", "/src/data"}},
      {"a copy of the build's program elsewhere",
       {"", "/tmp/recordia", "../share/recordia", "", "/src/build", "/src/data"},
       {"/share/recordia"}},
      {"no /proc/self/exe",
       {"", "", "../share/recordia", "/usr/share/recordia", "/b", "/d"},
       {"/usr/share/recordia"}},
  };
  for (const Case& c : cases) EXPECT_EQ(data_folder_candidates(c.places), c.folders) << c.what;
}

TEST(DataFolderTest, TheFirstFolderHoldingTheDefaultSetupFileIsTaken) {
  char tmpl[] = "/tmp/recordia-folders-XXXXXX";
  const fs::path top = ::mkdtemp(tmpl);
  fs::create_directories(top / "bin");
  fs::create_directories(top / "share/recordia");
  fs::create_directories(top / "env");
  fs::create_directories(top / "configured");
  std::ofstream(top / "configured" / kDefaultSetupFile) << "x";
  DataFolderPlaces places{(top / "env").string(),
                          (top / "bin/recordia").string(),
                          "../share/recordia",
                          (top / "configured").string(),
                          "",
                          ""};
  // Neither the empty environment folder nor the empty share folder: the configured one.
  EXPECT_EQ(find_data_folder(places), (top / "configured").string());
  std::ofstream(top / "share/recordia" / kDefaultSetupFile) << "x";
  EXPECT_EQ(find_data_folder(places), (top / "share/recordia").string());
  std::ofstream(top / "env" / kDefaultSetupFile) << "x";
  EXPECT_EQ(find_data_folder(places), (top / "env").string());
  places = {};
  EXPECT_EQ(find_data_folder(places), "");
  fs::remove_all(top);
}

}  // namespace
}  // namespace recordia
