#include "search/search_names.h"

#include <gtest/gtest.h>

namespace recordia {
namespace {

TEST(SearchNamesTest, FirstInput) {
  struct Case {
    std::string line;
    std::string search_name, search_part, replace_part;
    bool replace_mode;
    int verify;
    bool uppercase;
    int account, rotate;
  };
  const std::string marker(49, ' ');
  const Case cases[] = {
      {"smith", "SMITH", "", "", false, 0, false, 0, 0},
      {"", "", "", "", false, 0, false, 0, 0},
      {"Smith~Jones", "SMITH", "Smith", "Jones", true, 1, false, 0, 0},
      {"Smith~~Jones", "SMITH", "Smith", "Jones", true, 0, false, 0, 0},
      {"A~B~C", "A", "A", "B~C", true, 1, false, 0, 0},
      {"A~B~~C", "A", "A", "C", true, 0, false, 0, 0},
      {"A~~B~~C", "A", "A", "B~~C", true, 0, false, 0, 0},
      {"ABC~", "ABC", "ABC", "", true, 1, false, 0, 0},
      {"~X", "", "", "X", true, 1, false, 0, 0},
      {"*CONVERT TO UPPERCASE*", "*CONVERT TO UPPERCASE*", "", "", false, 0, true, 0, 0},
      {"*convert to uppercase*", "*CONVERT TO UPPERCASE*", "", "", false, 0, true, 0, 0},
      {"*ACCOUNT=RN*", "*ACCOUNT=RN*", "", "", false, 0, false, 1, 0},
      {"*account=rn*", "*ACCOUNT=RN*", "", "", false, 0, false, 1, 0},
      {" *ACCOUNT=RN*", " *ACCOUNT=RN*", "", "", false, 0, false, 0, 0},
      {"*ROTATE2-5*", "*ROTATE2-5*", "", "", false, 0, false, 0, 1},
      {"*Rotate2-5*", "*ROTATE2-5*", "", "", false, 0, false, 0, 1},
      {"*ACCOUNT=RN*~x", "*ACCOUNT=RN*", "*ACCOUNT=RN*", "x", true, 0, false, 1, 0},
      {" ", marker, "", "", false, 0, false, 0, 0},
      {"  ", "  ", "", "", false, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    State s;
    s.reset_mode_flags();
    s.replace_mode_flag = false;
    interpret_first_input(s, c.line);
    SCOPED_TRACE(c.line);
    EXPECT_EQ(s.search_name, c.search_name);
    EXPECT_EQ(s.search_part, c.search_part);
    EXPECT_EQ(s.replace_part, c.replace_part);
    EXPECT_EQ(s.replace_mode_flag, c.replace_mode);
    EXPECT_EQ(s.replace_verify_flag, c.verify);
    EXPECT_EQ(s.uppercase_command_flag, c.uppercase);
    EXPECT_EQ(s.account_command_flag, c.account);
    EXPECT_EQ(s.rotate_command_flag, c.rotate);
  }
}

TEST(SearchNamesTest, SingleBlankMakesEveryNameTheMarker) {
  State s;
  interpret_first_input(s, " ");
  EXPECT_TRUE(is_empty_record_search(s));
  for (const std::string& name : search_names(s)) EXPECT_EQ(name, std::string(49, ' '));
}

}  // namespace
}  // namespace recordia
