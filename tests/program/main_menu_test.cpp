/*
 * Starts the program on a data file that does not exist yet, then checks the main menu it draws,
 * the files it creates and the field name preset left in the state.
 */
#include <gtest/gtest.h>

#include "support/program_fixture.h"

namespace recordia::testing {
namespace {

class MainMenuTest : public ProgramTest {};

TEST_F(MainMenuTest, NewDataFileShowsMenuAndWritesItsFiles) {
  // Leading blanks are dropped and lower case is raised, giving CLIENTS.
  EXPECT_FALSE(run("  clients"));
  EXPECT_EQ(text_at(2, 4, 13), "File: CLIENTS");
  EXPECT_EQ(text_at(2, 56, 21), "Number of records: 0 ");
  EXPECT_EQ(text_at(5, 59, 20), "Sort= 5 Array=10,000");
  EXPECT_EQ(text_at(25, 1, 26), " RECORDIA-PRO  Version 5.0");
  EXPECT_EQ(text_at(6, 29, 13), "1) Add Record");
  EXPECT_EQ(read("CLIENTS.CNT"), "1\r\n");
  EXPECT_EQ(read("CLIENTS.FLD"), "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n0\r\n");
  EXPECT_TRUE(exists("CLIENTS"));
  EXPECT_TRUE(exists("CLIENTS.DAT"));
  EXPECT_EQ(app.state.field_name_preset_number, 1);
}

}  // namespace
}  // namespace recordia::testing
