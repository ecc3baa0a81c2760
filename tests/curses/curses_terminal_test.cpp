// The curses backend on a pseudo-terminal of 80 x 25: code page 437 cells reach the terminal
// as their Unicode characters under a UTF-8 locale, and the terminal is given back (the
// alternate screen left) when the backend goes.
#include "platform/curses_terminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/console.h"

namespace recordia {
namespace {

// Everything the child writes to the terminal until it ends.
std::string output_of_child(int master, pid_t pid) {
  std::string out;
  char buffer[4096];
  for (;;) {
    pollfd fd{master, POLLIN, 0};
    if (::poll(&fd, 1, 5000) <= 0) break;
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // EIO once the child has closed its side
    out.append(buffer, static_cast<std::size_t>(n));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  return out;
}

TEST(CursesTerminalTest, DrawsCellsInUnicodeAndGivesTheTerminalBack) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::setenv("TERM", "xterm-256color", 1);
    if (!std::setlocale(LC_ALL, "C.UTF-8")) ::_exit(3);
    {
      CursesTerminal terminal;
      Console console(terminal);
      console.write_at(3, 5, "\xC9\xCD\xBB BOX");  // double-line corner, line, corner
      console.present();
    }
    ::_exit(0);
  }
  const std::string out = output_of_child(master, pid);
  ::close(master);
  EXPECT_NE(out.find("\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97 BOX"), std::string::npos)
      << "the box characters as UTF-8";
  EXPECT_NE(out.find("\x1B[?1049h"), std::string::npos) << "the alternate screen taken";
  EXPECT_NE(out.rfind("\x1B[?1049l"), std::string::npos) << "and given back";
  EXPECT_GT(out.rfind("\x1B[?1049l"), out.find("BOX"));
}

}  // namespace
}  // namespace recordia
