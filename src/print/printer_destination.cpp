#include "print/printer_destination.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "shell/console/jumps.h"

extern char** environ;

namespace recordia {

namespace {

constexpr int kNoAnswer = 24;
constexpr int kOutOfPaper = 27;
constexpr int kIoFault = 57;
constexpr int kDeviceUnavailable = 68;
constexpr int kPermissionDenied = 70;
constexpr int kPathNotFound = 76;
// How often a FIFO without a reader is tried again while the time-out runs.
constexpr int kReopenIntervalMs = 50;
// How often an ending command is looked at while the program waits for it.
constexpr int kReapIntervalMs = 5;

std::int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void sleep_ms(int ms) {
  timespec ts{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

int write_error_number(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kOutOfPaper;
    default: return kIoFault;  // EPIPE (the reader has gone), EIO, ...
  }
}

// Writes all bytes to a non-blocking descriptor, waiting with poll() while it is full.
// Returns 0, or the printer error number of the failure.
int write_all(int fd, std::string_view bytes, int timeout_ms) {
  const std::int64_t deadline = now_ms() + timeout_ms;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return write_error_number(errno);
    const std::int64_t left = deadline - now_ms();
    if (left <= 0) return kNoAnswer;
    pollfd p{fd, POLLOUT, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno != EINTR) return kIoFault;
    if (ready == 0) return kNoAnswer;
    if (ready > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) && !(p.revents & POLLOUT))
      return kIoFault;
  }
  return 0;
}

bool is_fifo(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

int open_error_number(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return kPermissionDenied;
    default: return kDeviceUnavailable;
  }
}

}  // namespace

PathPrinterSink::PathPrinterSink(std::string path, int timeout_ms)
    : path_(std::move(path)), timeout_ms_(timeout_ms) {}

PathPrinterSink::~PathPrinterSink() {
  if (fd_ >= 0) ::close(fd_);
}

void PathPrinterSink::open_destination() {
  const int flags = O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  const std::int64_t deadline = now_ms() + timeout_ms_;
  for (;;) {
    fd_ = ::open(path_.c_str(), flags, 0644);
    if (fd_ >= 0) return;
    const int err = errno;
    if (err == EINTR) continue;
    // A FIFO nobody reads yet: the printer has not answered; it may still come.
    if (err == ENXIO && is_fifo(path_)) {
      const std::int64_t left = deadline - now_ms();
      if (left <= 0) throw BasicError{kNoAnswer};
      sleep_ms(static_cast<int>(left < kReopenIntervalMs ? left : kReopenIntervalMs));
      continue;
    }
    throw BasicError{open_error_number(err)};
  }
}

void PathPrinterSink::write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (fd_ < 0) open_destination();
  const int error = write_all(fd_, bytes, timeout_ms_);
  if (error != 0) {
    ::close(fd_);
    fd_ = -1;
    throw BasicError{error};
  }
}

PipePrinterSink::PipePrinterSink(std::string command, int timeout_ms)
    : command_(std::move(command)), timeout_ms_(timeout_ms) {}

PipePrinterSink::~PipePrinterSink() { stop(); }

void PipePrinterSink::start() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) throw BasicError{kDeviceUnavailable};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The command runs with the default SIGPIPE action, whatever this program ignores.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  const char* argv[] = {"sh", "-c", command_.c_str(), nullptr};
  const int spawned = ::posix_spawn(&child_, "/bin/sh", &actions, &attributes,
                                    const_cast<char* const*>(argv), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[0]);
  if (spawned != 0) {
    ::close(ends[1]);
    child_ = -1;
    throw BasicError{kDeviceUnavailable};
  }
  fd_ = ends[1];
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

void PipePrinterSink::stop() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (child_ > 0) {
    // The command normally ends once its input is closed; one that does not is left running
    // rather than holding the program up.
    const std::int64_t deadline = now_ms() + timeout_ms_;
    int status = 0;
    for (;;) {
      const pid_t done = ::waitpid(child_, &status, WNOHANG);
      if (done != 0 && !(done < 0 && errno == EINTR)) break;
      if (now_ms() >= deadline) break;
      sleep_ms(kReapIntervalMs);
    }
  }
  child_ = -1;
}

void PipePrinterSink::write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (fd_ < 0) start();
  const int error = write_all(fd_, bytes, timeout_ms_);
  if (error != 0) {
    if (error == kNoAnswer) {
      // The command is alive but takes nothing: leave it running, keep the pipe.
      throw BasicError{error};
    }
    stop();
    throw BasicError{error};
  }
}

std::unique_ptr<PrinterSink> make_printer_sink(const std::string& setting, int timeout_ms) {
  if (!setting.empty() && setting[0] == '|')
    return std::make_unique<PipePrinterSink>(setting.substr(1), timeout_ms);
  return std::make_unique<PathPrinterSink>(setting.empty() ? kDefaultPrinterFile : setting,
                                           timeout_ms);
}

}  // namespace recordia
