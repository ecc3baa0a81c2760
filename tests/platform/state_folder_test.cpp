// The user's state folder: XDG_STATE_HOME when it is absolute, else ~/.local/state.
#include "platform/state_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace recordia::testing {
namespace {

// Sets (or, with nullptr, unsets) a variable for the scope and puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(StateFolder, XdgStateHomeWhenAbsoluteElseTheHomeFolder) {
  struct Case {
    const char* state_home;
    const char* home;
    const char* folder;
  };
  const Case cases[] = {
      {"/var/tmp/state", "/home/ann", "/var/tmp/state/recordia"},
      {nullptr, "/home/ann", "/home/ann/.local/state/recordia"},
      {"", "/home/ann", "/home/ann/.local/state/recordia"},
      // A relative XDG_STATE_HOME is ignored, as the convention says.
      {"state", "/home/ann", "/home/ann/.local/state/recordia"},
  };
  for (const Case& c : cases) {
    ScopedVariable state("XDG_STATE_HOME", c.state_home);
    ScopedVariable home("HOME", c.home);
    EXPECT_EQ(recordia_state_folder(), c.folder) << (c.state_home ? c.state_home : "(unset)");
  }
  // Without HOME the password database names the home folder.
  ScopedVariable state("XDG_STATE_HOME", nullptr);
  ScopedVariable home("HOME", nullptr);
  const std::string folder = recordia_state_folder();
  EXPECT_EQ(folder.rfind('/', 0), 0u) << folder;
  EXPECT_TRUE(folder.ends_with("/.local/state/recordia")) << folder;
}

TEST(StateFolder, MadeWithPrivateParentsWhereMissing) {
  char pattern[] = "/tmp/recordia-state-XXXXXX";
  const std::string top = ::mkdtemp(pattern);
  ScopedVariable state("XDG_STATE_HOME", (top + "/a/b").c_str());
  EXPECT_EQ(recordia_state_folder(), top + "/a/b/recordia");
  EXPECT_TRUE(make_folder_path(recordia_state_folder()));
  struct stat st {};
  ASSERT_EQ(::stat((top + "/a/b/recordia").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(make_folder_path(recordia_state_folder()));  // there already: fine
  // A file where a folder should be: no folder.
  ScopedVariable blocked("XDG_STATE_HOME", "/dev/null/state");
  EXPECT_FALSE(make_folder_path(recordia_state_folder()));
  std::filesystem::remove_all(top);
}

}  // namespace
}  // namespace recordia::testing
