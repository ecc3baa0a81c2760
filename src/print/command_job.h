// One run of a print command: "/bin/sh -c COMMAND" in a process group of its own, its input a
// pipe that carries one job. The job is done when the command has taken every byte and has
// exited with status 0; anything else is a printer error.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace recordia {

// How long a printer may go without taking a byte (or, once it has every byte, without
// finishing) before it counts as not answering.
constexpr int kPrinterTimeoutMs = 10000;

class CommandJob {
 public:
  // Starts the command, its output and errors going to /dev/null so that it cannot disturb the
  // screen, with the default SIGPIPE action whatever this program ignores. Raises
  // BasicError{57} when it cannot be started.
  CommandJob(const std::string& command, int timeout_ms);
  // A job that was not finished (left by an error or a jump) ends its command group.
  ~CommandJob();
  CommandJob(const CommandJob&) = delete;
  CommandJob& operator=(const CommandJob&) = delete;

  // Sends bytes to the command. A command that takes nothing for the time-out is ended (its
  // whole process group) and raises BasicError{24}; a command that has gone raises
  // BasicError{57}. After an error the job is over.
  void write(std::string_view bytes);

  // Waits until the command has taken every byte, closes its input and waits for it to exit.
  // Raises BasicError{24} (after ending the group) when it takes nothing or does not exit for
  // the time-out, BasicError{57} when it exits leaving bytes untaken, with a status other than
  // 0, or killed by a signal.
  void finish();

 private:
  void wait_until_drained();
  // Waits for the command to exit, at most timeout_ms; true when it has (status kept).
  bool wait_for_exit(int timeout_ms);
  // Ends the command's process group and reaps the command.
  void terminate();
  void close_input();

  int timeout_ms_;
  int input_ = -1;  // our end of the pipe
  int pidfd_ = -1;  // readable when the command exits (where the system has pidfds)
  pid_t child_ = -1;
  int status_ = 0;
  bool exited_ = false;
};

}  // namespace recordia
