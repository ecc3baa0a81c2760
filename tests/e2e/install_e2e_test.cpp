// The installed program is relocatable: installed into a prefix that is then moved, it starts
// in an empty folder and finds its default setup file beside its own folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e/tmux_session.h"

namespace fs = std::filesystem;

namespace recordia::e2e {
namespace {

TEST(InstallE2eTest, AMovedInstallStartsInAnEmptyFolderWithItsOwnSetupFile) {
  if (!TmuxSession::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  if (fs::exists(RECORDIA_INSTALLED_DATA_DIR "/RCPR.DAT"))
    GTEST_SKIP() << "an RCPR.DAT in the configured folder would be found as well";
  char tmpl[] = "/tmp/recordia-install-XXXXXX";
  const fs::path top = ::mkdtemp(tmpl);
  const fs::path prefix = top / "prefix";
  const std::string install = std::string("'") + RECORDIA_CMAKE + "' --install '" +
                              RECORDIA_BUILD_DIR + "' --prefix '" + prefix.string() +
                              "' >/dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0) << install;
  for (const char* file :
       {"bin/recordia", "share/recordia/RCPR.DAT", "share/doc/recordia/examples/DEMO",
        "share/man/man1/recordia.1.gz", "share/bash-completion/completions/recordia"})
    EXPECT_TRUE(fs::exists(prefix / file)) << file;
  // The installed default setup file is told apart from the source tree's by its highlight
  // colour, 14 instead of 15.
  const fs::path setup = prefix / "share/recordia/RCPR.DAT";
  std::string bytes;
  {
    std::ifstream in(setup, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_EQ(bytes.substr(0, 13), "7,0,15,0,15,0");
  bytes.replace(0, 13, "7,0,14,0,15,0");
  std::ofstream(setup, std::ios::binary | std::ios::trunc) << bytes;
  const fs::path moved = top / "elsewhere" / "recordia";
  fs::create_directories(moved.parent_path());
  fs::rename(prefix, moved);

  TmuxSession session;
  fs::remove(fs::path(session.folder()) / "RCPR.DAT");
  ASSERT_TRUE(fs::is_empty(session.folder()));
  session.use_binary((moved / "bin/recordia").string());
  session.start("clients", "RECORDIA_DATA_DIR=");
  ASSERT_TRUE(session.wait_for("RECORDIA-PRO  Version"))
      << ::testing::PrintToString(session.capture());
  EXPECT_TRUE(session.wait_for("File: CLIENTS"));
  for (const std::string& row : session.capture())
    EXPECT_EQ(row.find("Error"), std::string::npos) << row;
  // The new data file's settings came from the installed default setup file.
  EXPECT_EQ(session.file("CLIENTS.DAT").substr(0, 13), "7,0,14,0,15,0");
  std::error_code ec;
  fs::remove_all(top, ec);
}

}  // namespace
}  // namespace recordia::e2e
