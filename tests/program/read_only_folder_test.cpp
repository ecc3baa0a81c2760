// A data file that cannot be opened (a read-only folder, a file without permission) leaves the
// program without a record count: the main menu says so in words beside the -1 it shows.
#include <gtest/gtest.h>

#include <cerrno>

#include "app/program.h"
#include "support/program_fixture.h"
#include "testing/faulty_file_system.h"

namespace recordia::testing {
namespace {

class ReadOnlyFolderTest : public ProgramTest {};

TEST_F(ReadOnlyFolderTest, TheMainMenuSaysThatNoDataFileIsOpen) {
  struct Case {
    const char* what;
    std::string tail;  // the command line
    std::string keys;
    std::string note;  // row 20
  };
  const Case cases[] = {
      {"a new data file in a folder that takes no file", "NEW", " ",
       std::string(13, ' ') + "Data file NEW is not open: 3) Get New File opens one"},
      {"Esc at the first prompt", "", "\x1b",
       std::string(16, ' ') + "No data file is open: 3) Get New File opens one"},
      {"a data file that is open", "CARDS", "", ""},
  };
  make_data_file("CARDS", {{"ONE", "", "", "", "", ""}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FaultyFileSystem read_only(
        posix_file_system(), [](const std::string& operation, const std::string& path) {
          return operation == "open" && path.find("NEW") != std::string::npos ? EACCES : 0;
        });
    App failing_app(console, printer, read_only);
    failing_app.data_dir = RECORDIA_SOURCE_DATA_DIR;
    failing_app.command_line_tail = c.tail;
    terminal.type(c.keys);
    try {
      run_program(failing_app);
    } catch (const ScriptEnded&) {
    }
    failing_app.close_all_files();
    EXPECT_EQ(text_at(2, 56, 21),
              c.note.empty() ? "Number of records: 1 " : "Number of records:-1 ");
    EXPECT_EQ(row(20), c.note + std::string(80 - c.note.size(), ' '));
  }
}

}  // namespace
}  // namespace recordia::testing
