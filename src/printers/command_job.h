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
  // Starts the command, its output and errors kept in memory (they cannot disturb the screen,
  // and output() gives them for the print log), with the default SIGPIPE action whatever this
  // program ignores. Raises BasicError{57} when it cannot be started.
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

  // What the command has written to its output and errors so far, at most the last 2,000
  // bytes, with line breaks and tabs as blanks and the blanks at either end dropped; when it
  // wrote nothing and has ended badly, how it ended ("exit status 2", "ended by signal 9").
  // Empty when it wrote nothing and did not fail.
  std::string output() const;
  int timeout_ms() const { return timeout_ms_; }

 private:
  void wait_until_drained();
  // Waits for the command to exit, at most timeout_ms; true when it has (status kept).
  bool wait_for_exit(int timeout_ms);
  // Ends the command's process group and reaps the command.
  void terminate();
  void close_input();

  int timeout_ms_;
  int input_ = -1;   // our end of the pipe
  int pidfd_ = -1;   // readable when the command exits (where the system has pidfds)
  int output_ = -1;  // a file in memory that holds the command's output and errors
  pid_t child_ = -1;
  int status_ = 0;
  bool exited_ = false;
};

// What the print log says of a command job that failed with error number: its output, or
// when it wrote nothing why it failed ("it could not be started", "it took nothing for 10 s",
// "exit status 2"). job may be null (the command could not be started).
std::string command_failure_text(const CommandJob* job, int number);

}  // namespace recordia
