// The files of the state folder (the print log, the sheet positions and their lock) when
// their names hold something that is no regular file: each is refused at once, never waited
// on, with a message that says what is there, and printing goes on.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "pdf/paper.h"
#include "pdf/pdf_tools.h"
#include "platform/print_job_notes.h"
#include "printers/logged_printer_sink.h"
#include "printers/pdf_printer_sink.h"
#include "printers/print_log.h"
#include "printers/printer_destination.h"
#include "printers/sheet_position.h"
#include "testing/faulty_file_system.h"

namespace recordia::testing {
namespace {

// Puts at path a thing of the kind named: "named pipe", "folder", "symbolic link".
void plant(const std::string& path, const std::string& kind) {
  if (kind == "named pipe") {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  }
  if (kind == "folder") {
    ASSERT_TRUE(std::filesystem::create_directory(path));
  }
  if (kind == "symbolic link") {
    write_file(path + ".target", "");
    std::filesystem::create_symlink(path + ".target", path);
  }
}

const char* const kKinds[] = {"named pipe", "folder", "symbolic link"};

TEST(StateFiles, APrintLogThatIsNoFileIsRefusedAtOnceAndSaidOnTheScreen) {
  for (const std::string kind : kKinds) {
    SCOPED_TRACE(kind);
    ScratchDir dir;
    const std::string log = dir.file("print.log");
    plant(log, kind);
    take_printout_notices();
    LoggedPrinterSink sink(make_printer_sink(dir.file("LPT1.PRN")), log);
    PrinterPort port(sink);
    Printout printout(port, {"STOCK", PrintoutKind::Labels});
    port.mark_label_start();
    port.print_text("BOLTS");
    port.new_line();
    ASSERT_NO_THROW(printout.finish());
    EXPECT_EQ(read_file(dir.file("LPT1.PRN")), "BOLTS\r\n");  // printed all the same
    EXPECT_FALSE(sink.last_entry_logged());
    const std::string said = log + " is a " + kind + ", not a file";
    EXPECT_EQ(sink.log_problem(), said);
    const std::vector<std::string> notices = take_printout_notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "The print log was not written: " + said);
  }
}

TEST(StateFiles, SheetPositionsThatAreNoFileAreRefusedAtOnceAndNotReplaced) {
  const LabelSheet& sheet = *find_label_sheet("5160");
  for (const std::string file : {"sheet-positions", "sheet-positions.lock"}) {
    for (const std::string kind : kKinds) {
      SCOPED_TRACE(file + " is a " + kind);
      ScratchDir dir;
      const std::string path = dir.file(file);
      plant(path, kind);
      SheetPositions positions(dir.path);
      EXPECT_EQ(positions.next_cell(sheet), 1);
      const std::string said = path + " is a " + kind + ", not a file";
      if (file == "sheet-positions") {
        EXPECT_EQ(positions.read_problem(), said);
      }
      EXPECT_EQ(positions.set_next_cell(sheet, 7), said);
      EXPECT_EQ(positions.next_cell(sheet), 7);  // kept for this run
      EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
    }
  }
}

// Another program changes the positions while this one is between reading them and writing
// them back: forked once this program has opened the file, before it reads it, it is given up to 3
// s to finish (it cannot while the positions are held, and finishes once they are let go).
TEST(StateFiles, TwoProgramsChangingSheetPositionsAtOnceKeepBothChanges) {
  ScratchDir dir;
  const LabelSheet& s5160 = *find_label_sheet("5160");
  const LabelSheet& l7160 = *find_label_sheet("L7160");
  write_file(dir.file("sheet-positions"), "5160 1\n");
  pid_t other = -1;
  bool opened = false;
  FaultyFileSystem interleaving(
      posix_file_system(), [&](const std::string& operation, const std::string& path) {
        if (operation == "open" && path == dir.file("sheet-positions")) opened = true;
        if (other != -1 || !opened || operation != "read") return 0;
        other = ::fork();
        if (other == 0) {
          // A program of its own: nothing of this one's open files (its lock among them).
          ::close_range(3, ~0u, 0);
          SheetPositions positions(dir.path);
          ::_exit(positions.set_next_cell(l7160, 21).empty() ? 0 : 1);
        }
        const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, other, 0));
        if (pidfd >= 0) {
          pollfd done{pidfd, POLLIN, 0};
          ::poll(&done, 1, 3000);
          ::close(pidfd);
        }
        return 0;
      });
  SheetPositions positions(dir.path, interleaving);
  EXPECT_EQ(positions.set_next_cell(s5160, 11), "");
  ASSERT_GT(other, 0);
  int status = -1;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(read_file(dir.file("sheet-positions")), "5160 11\nL7160 21\n");
}

// Prints count labels of one line through a PDF destination onto 5160 sheets, from the cell
// the positions in the folder keep (read through fs); returns the first cell used.
int print_labels_on_sheet(const std::string& folder, FileSystem& fs, int count) {
  PdfPrinterSink sink(PdfOutput{folder + "/L.pdf", ""}, SheetChoice{find_label_sheet("5160"), 1},
                      2000, PaperSetting{a4_paper(), kDefaultMargin}, SheetPositions(folder, fs));
  PrinterPort port(sink);
  Printout printout(port, {"STOCK", PrintoutKind::Labels});
  for (int i = 0; i < count; ++i) {
    port.mark_label_start();
    port.print_text("LABEL " + std::to_string(i + 1));
    port.advance_lines(6);
  }
  printout.finish();
  return sink.last_job().rendered.first_cell;
}

// Two programs printing onto the same sheet at once: the second, forked once the first has
// read its start cell, gets the cells after the first one's labels.
TEST(StateFiles, TwoPrintoutsOntoOneSheetAtOnceGetCellsOfTheirOwn) {
  ScratchDir dir;
  pid_t other = -1;
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  bool opened = false;
  FaultyFileSystem interleaving(
      posix_file_system(), [&](const std::string& operation, const std::string& path) {
        if (operation == "open" && path == dir.file("sheet-positions")) opened = true;
        if (other != -1 || !opened || operation != "read") return 0;
        other = ::fork();
        if (other == 0) {
          ::close_range(3, static_cast<unsigned>(pipe_fds[1]) - 1, 0);
          ::close_range(static_cast<unsigned>(pipe_fds[1]) + 1, ~0u, 0);
          int first = 0;
          try {
            first = print_labels_on_sheet(dir.path, posix_file_system(), 10);
          } catch (...) {
          }
          const ssize_t written = ::write(pipe_fds[1], &first, sizeof first);
          ::_exit(written == sizeof first ? 0 : 1);
        }
        const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, other, 0));
        if (pidfd >= 0) {
          pollfd done{pidfd, POLLIN, 0};
          ::poll(&done, 1, 3000);
          ::close(pidfd);
        }
        return 0;
      });
  write_file(dir.file("sheet-positions"), "5160 1\n");
  EXPECT_EQ(print_labels_on_sheet(dir.path, interleaving, 10), 1);
  ASSERT_GT(other, 0);
  int status = -1;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  int other_first = 0;
  ASSERT_EQ(::read(pipe_fds[0], &other_first, sizeof other_first),
            static_cast<ssize_t>(sizeof other_first));
  ::close(pipe_fds[0]);
  ::close(pipe_fds[1]);
  EXPECT_EQ(other_first, 11);
  EXPECT_EQ(read_file(dir.file("sheet-positions")), "5160 21\n");
}

}  // namespace
}  // namespace recordia::testing
