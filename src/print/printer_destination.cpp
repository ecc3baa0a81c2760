#include "print/printer_destination.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "print/pdf/job_pdf.h"
#include "shell/console/jumps.h"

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

// The steady clock keeps a deadline right when the system time is changed during the wait.
std::int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void sleep_ms(int ms) {
  timespec ts{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  // An interrupted nanosleep stores the time left in ts, so the loop sleeps only the rest.
  while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

int write_error_number(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kOutOfPaper;
    default:
      return kIoFault;  // EIO, ...
  }
}

// Writes all bytes to a non-blocking descriptor, waiting with poll() while it is full; the
// time-out runs from the last byte taken. Returns 0, or the printer error number.
int write_all(int fd, std::string_view bytes, int timeout_ms) {
  std::int64_t deadline = now_ms() + timeout_ms;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      deadline = now_ms() + timeout_ms;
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
    case ENOTDIR:
      return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
      return kOutOfPaper;
    default:
      return kDeviceUnavailable;
  }
}

bool ends_with_pdf(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return tail == ".pdf";
}

// The highest job number of pattern already in its folder, 0 when there is none.
int highest_number_present(const std::string& pattern) {
  const std::size_t slash = pattern.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : pattern.substr(0, slash + 1);
  const std::string one = numbered_pdf_name(pattern, 1);
  const std::string base = one.substr(slash == std::string::npos ? 0 : slash + 1);
  const std::string prefix = base.substr(0, base.size() - 8);  // before "0001.pdf"
  const std::string suffix = base.substr(base.size() - 4);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  int highest = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() < prefix.size() + suffix.size() + 4) continue;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    const std::string digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) continue;
    highest = std::max(highest, std::stoi(digits));
  }
  ::closedir(dir);
  return highest;
}

}  // namespace

PathPrinterSink::PathPrinterSink(std::string path, int timeout_ms)
    : path_(std::move(path)), timeout_ms_(timeout_ms) {}

PathPrinterSink::~PathPrinterSink() { close_destination(); }

void PathPrinterSink::close_destination() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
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
    close_destination();
    throw BasicError{error};
  }
}

void PathPrinterSink::end_job() { close_destination(); }

PipePrinterSink::PipePrinterSink(std::string command, int timeout_ms)
    : command_(std::move(command)), timeout_ms_(timeout_ms) {}

void PipePrinterSink::write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (!job_) job_ = std::make_unique<CommandJob>(command_, timeout_ms_);
  try {
    job_->write(bytes);
  } catch (const BasicError&) {
    job_.reset();
    throw;
  }
}

void PipePrinterSink::end_job() {
  if (!job_) return;
  std::unique_ptr<CommandJob> job = std::move(job_);
  job->finish();
}

PdfPrinterSink::PdfPrinterSink(PdfOutput output, std::optional<SheetChoice> sheet, int timeout_ms)
    : output_(std::move(output)), sheet_(sheet), timeout_ms_(timeout_ms) {}

void PdfPrinterSink::end_job() {
  PrinterJob job = std::move(job_);
  job_ = PrinterJob{};
  std::optional<std::string> pdf;
  try {
    pdf = render_job_pdf(job, sheet_ ? &*sheet_ : nullptr);
  } catch (const std::exception&) {
    throw BasicError{kIoFault};  // no font or no cairo surface: nothing can be printed
  }
  if (!pdf) return;
  if (!output_.command.empty()) {
    CommandJob command(output_.command, timeout_ms_);
    command.write(*pdf);
    command.finish();
    return;
  }
  write_numbered_pdf(output_.file_pattern, *pdf, &next_number_);
}

std::string numbered_pdf_name(const std::string& pattern, int n) {
  char number[16];
  std::snprintf(number, sizeof number, "-%04d", n);
  if (ends_with_pdf(pattern))
    return pattern.substr(0, pattern.size() - 4) + number + pattern.substr(pattern.size() - 4);
  return pattern + number + ".pdf";
}

std::string write_numbered_pdf(const std::string& pattern, const std::string& bytes, int* next) {
  if (*next <= 0) *next = highest_number_present(pattern) + 1;
  std::string temporary = numbered_pdf_name(pattern, 0) + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) throw BasicError{open_error_number(errno)};
  ::fchmod(fd, 0644);
  int error = write_all(fd, bytes, kPrinterTimeoutMs);
  if (error == 0 && ::fsync(fd) != 0) error = write_error_number(errno);
  ::close(fd);
  if (error != 0) {
    ::unlink(temporary.c_str());
    throw BasicError{error};
  }
  // link() never replaces a file: a number taken meanwhile is skipped.
  for (;;) {
    const std::string name = numbered_pdf_name(pattern, *next);
    if (::link(temporary.c_str(), name.c_str()) == 0) {
      ::unlink(temporary.c_str());
      ++*next;
      return name;
    }
    const int err = errno;
    if (err == EEXIST) {
      ++*next;
      continue;
    }
    ::unlink(temporary.c_str());
    throw BasicError{err == ENOSPC ? kOutOfPaper : kIoFault};
  }
}

std::unique_ptr<PrinterSink> make_printer_sink(const std::string& setting,
                                               const std::string& sheet_setting,
                                               std::string& problem, int timeout_ms) {
  const bool pdf_file = setting.rfind("pdf:", 0) == 0;
  const bool pdf_pipe = setting.rfind("pdf|", 0) == 0;
  std::optional<SheetChoice> sheet;
  if (!sheet_setting.empty()) {
    sheet = parse_sheet_choice(sheet_setting, problem);
    if (!sheet) return nullptr;
    if (!pdf_file && !pdf_pipe) {
      problem =
          "RECORDIA_LABEL_SHEET needs a PDF printer: RECORDIA_PRINTER='pdf:FILE.pdf' or "
          "RECORDIA_PRINTER='pdf|COMMAND'";
      return nullptr;
    }
  }
  if (pdf_file) {
    if (setting.size() == 4) {
      problem = "RECORDIA_PRINTER='pdf:' needs a file name, for example pdf:LABELS.pdf";
      return nullptr;
    }
    return std::make_unique<PdfPrinterSink>(PdfOutput{setting.substr(4), ""}, sheet, timeout_ms);
  }
  if (pdf_pipe)
    return std::make_unique<PdfPrinterSink>(PdfOutput{"", setting.substr(4)}, sheet, timeout_ms);
  if (!setting.empty() && setting[0] == '|')
    return std::make_unique<PipePrinterSink>(setting.substr(1), timeout_ms);
  return std::make_unique<PathPrinterSink>(setting.empty() ? kDefaultPrinterFile : setting,
                                           timeout_ms);
}

std::unique_ptr<PrinterSink> printer_sink_from_environment(std::string& problem) {
  const char* printer = std::getenv("RECORDIA_PRINTER");
  const char* sheet = std::getenv("RECORDIA_LABEL_SHEET");
  return make_printer_sink(printer ? printer : "", sheet ? sheet : "", problem);
}

// The problem text is dropped here, so a caller learns of a bad setting only from the null result.
std::unique_ptr<PrinterSink> make_printer_sink(const std::string& setting, int timeout_ms) {
  std::string problem;
  return make_printer_sink(setting, "", problem, timeout_ms);
}

}  // namespace recordia
