/*
 * Runs an interactive shell as a child process while the program's own use of the terminal is
 * suspended.
 */
#include "platform/command_shell.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace recordia {

void run_command_shell(Terminal& terminal) {
  const char* env_shell = std::getenv("SHELL");
  std::string shell = env_shell && *env_shell ? env_shell : "/bin/sh";
  terminal.suspend();
  pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGPIPE, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGQUIT, SIG_DFL);
    ::execl(shell.c_str(), shell.c_str(), static_cast<char*>(nullptr));
    ::execl("/bin/sh", "sh", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // When fork fails there is no child to wait for, and the terminal is still taken back below.
  if (pid > 0) {
    int status;
    // A signal can interrupt waitpid while the shell still runs, so only EINTR repeats the wait.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  terminal.resume();
}

void Terminal::run_command_shell() { recordia::run_command_shell(*this); }

}  // namespace recordia
