#include "printers/command_job.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/jumps.h"
#include "printers/printer_io.h"

extern char** environ;

namespace recordia {

namespace {

// While a command drains its pipe it is looked at in steps that start short (a job that a
// quick command takes at once ends at once) and grow to this.
constexpr int kLongestLookMs = 20;
// How long an ended command group has after SIGTERM before it is killed.
constexpr int kTerminateGraceMs = 500;

std::int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int open_pidfd(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

// Bytes still in a pipe, seen from its writing end.
int bytes_in_pipe(int fd) {
  int n = 0;
  if (::ioctl(fd, FIONREAD, &n) != 0) return 0;
  return n;
}

}  // namespace

CommandJob::CommandJob(const std::string& command, int timeout_ms) : timeout_ms_(timeout_ms) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) throw BasicError{kIoFault};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  output_ = ::memfd_create("recordia-print-command", MFD_CLOEXEC);
  if (output_ >= 0) {
    posix_spawn_file_actions_adddup2(&actions, output_, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output_, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setpgroup(&attributes, 0);  // a group of its own, so it can be ended whole
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  const int spawned = ::posix_spawn(&child_, "/bin/sh", &actions, &attributes,
                                    const_cast<char* const*>(argv), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[0]);
  if (spawned != 0) {
    ::close(ends[1]);
    child_ = -1;
    throw BasicError{kIoFault};
  }
  input_ = ends[1];
  ::fcntl(input_, F_SETFL, ::fcntl(input_, F_GETFL) | O_NONBLOCK);
  pidfd_ = open_pidfd(child_);
}

CommandJob::~CommandJob() {
  if (child_ > 0 && !exited_) terminate();
  close_input();
  if (pidfd_ >= 0) ::close(pidfd_);
  if (output_ >= 0) ::close(output_);
}

std::string CommandJob::output() const {
  constexpr off_t kKept = 2000;
  std::string text;
  if (output_ >= 0) {
    struct stat st {};
    if (::fstat(output_, &st) == 0 && st.st_size > 0) {
      const off_t from = st.st_size > kKept ? st.st_size - kKept : 0;
      text.resize(static_cast<std::size_t>(st.st_size - from));
      const ssize_t n = ::pread(output_, text.data(), text.size(), from);
      text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    }
  }
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  const std::size_t first = text.find_first_not_of(' ');
  text = first == std::string::npos ? std::string()
                                    : text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (!text.empty() || !exited_) return text;
  if (WIFEXITED(status_) && WEXITSTATUS(status_) != 0)
    return "exit status " + std::to_string(WEXITSTATUS(status_));
  if (WIFSIGNALED(status_)) return "ended by signal " + std::to_string(WTERMSIG(status_));
  return text;
}

void CommandJob::close_input() {
  if (input_ >= 0) ::close(input_);
  input_ = -1;
}

bool CommandJob::wait_for_exit(int timeout_ms) {
  if (exited_) return true;
  const std::int64_t deadline = now_ms() + timeout_ms;
  int look_ms = 1;
  for (;;) {
    const pid_t done = ::waitpid(child_, &status_, WNOHANG);
    if (done == child_ || (done < 0 && errno == ECHILD)) {
      exited_ = true;
      return true;
    }
    const std::int64_t left = deadline - now_ms();
    if (left <= 0) return false;
    const int step = static_cast<int>(std::min<std::int64_t>(left, look_ms));
    if (pidfd_ >= 0) {
      pollfd p{pidfd_, POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(left));
    } else {
      timespec ts{0, static_cast<long>(step) * 1000000L};
      ::nanosleep(&ts, nullptr);
      look_ms = std::min(look_ms * 2, kLongestLookMs);
    }
  }
}

void CommandJob::terminate() {
  if (child_ <= 0 || exited_) return;
  ::kill(-child_, SIGTERM);
  if (!wait_for_exit(kTerminateGraceMs)) {
    ::kill(-child_, SIGKILL);
    while (::waitpid(child_, &status_, 0) < 0 && errno == EINTR) {
    }
    exited_ = true;
  } else {
    // The shell has gone; what it started in the group goes with it.
    ::kill(-child_, SIGKILL);
  }
}

void CommandJob::write(std::string_view bytes) {
  if (input_ < 0) throw BasicError{kIoFault};
  std::int64_t deadline = now_ms() + timeout_ms_;
  while (!bytes.empty()) {
    const ssize_t n = ::write(input_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      deadline = now_ms() + timeout_ms_;  // the printer took something: it is answering
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      close_input();  // EPIPE: the command has gone
      wait_for_exit(timeout_ms_);
      if (!exited_) terminate();
      throw BasicError{kIoFault};
    }
    const std::int64_t left = deadline - now_ms();
    pollfd p{input_, POLLOUT, 0};
    if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) == 0) {
      terminate();
      close_input();
      throw BasicError{kNoAnswer};
    }
  }
}

void CommandJob::wait_until_drained() {
  std::int64_t deadline = now_ms() + timeout_ms_;
  int left_in_pipe = bytes_in_pipe(input_);
  int look_ms = 1;
  while (left_in_pipe > 0) {
    if (wait_for_exit(look_ms)) {
      // Gone with bytes still in the pipe: the job was not printed whole.
      if (bytes_in_pipe(input_) > 0) {
        close_input();
        throw BasicError{kIoFault};
      }
      return;
    }
    look_ms = std::min(look_ms * 2, kLongestLookMs);
    const int now_left = bytes_in_pipe(input_);
    if (now_left < left_in_pipe) deadline = now_ms() + timeout_ms_;
    left_in_pipe = now_left;
    if (left_in_pipe > 0 && now_ms() >= deadline) {
      terminate();
      close_input();
      throw BasicError{kNoAnswer};
    }
  }
}

void CommandJob::finish() {
  if (child_ <= 0) return;
  wait_until_drained();
  close_input();
  if (!wait_for_exit(timeout_ms_)) {
    terminate();
    throw BasicError{kNoAnswer};
  }
  if (!WIFEXITED(status_) || WEXITSTATUS(status_) != 0) throw BasicError{kIoFault};
}

std::string command_failure_text(const CommandJob* job, int number) {
  if (job == nullptr) return "it could not be started";
  std::string text = job->output();
  if (!text.empty()) return text;
  if (number == kNoAnswer)
    return "it took nothing for " + std::to_string(job->timeout_ms() / 1000) + " s";
  return "it ended before it had taken every byte";
}

}  // namespace recordia
