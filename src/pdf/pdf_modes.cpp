#include "pdf/pdf_modes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>

#include "pdf/job_pdf.h"
#include "pdf/label_sheets.h"
#include "pdf/paper.h"
#include "platform/file_services.h"

namespace recordia {

namespace {

void complain(const std::string& message) {
  std::fprintf(stderr, "recordia: %s\n", message.c_str());
}

// Writes bytes to path through a temporary file beside it and a rename, so that a reader
// never sees half a file. Returns an error text, empty on success.
std::string write_whole_file(const std::string& path, const std::string& bytes) {
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return std::strerror(errno);
  ::fchmod(fd, new_file_mode());
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const std::string error = std::strerror(errno);
      ::close(fd);
      ::unlink(temporary.c_str());
      return error;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
    const std::string error = std::strerror(errno);
    ::unlink(temporary.c_str());
    return error;
  }
  return "";
}

int write_pdf(const std::string& out_path, const std::string& pdf) {
  const std::string error = write_whole_file(out_path, pdf);
  if (error.empty()) return 0;
  complain("cannot write " + out_path + ": " + error);
  return 1;
}

}  // namespace

int pdf_mode(const std::string& stream_path, const std::string& out_path) {
  int read_error = 0;
  // A folder, or anything else that cannot be read to its end, is an error.
  const std::optional<std::string> bytes =
      read_host_file(posix_file_system(), stream_path, std::numeric_limits<std::size_t>::max() - 1, &read_error);
  if (!bytes) {
    complain("cannot read " + stream_path + ": " + std::strerror(read_error));
    return 1;
  }
  std::string problem;
  const std::optional<PaperSetting> paper = paper_setting_from_environment(problem);
  if (!paper) {
    complain(problem);
    return 1;
  }
  try {
    return write_pdf(out_path, render_stream_pdf(*bytes, *paper));
  } catch (const std::exception& e) {
    complain(e.what());
    return 1;
  }
}

int sheets_mode() {
  std::fputs(sheet_list().c_str(), stdout);
  return 0;
}

int sheet_test_mode(const std::string& name, const std::string& out_path) {
  std::string problem;
  const std::optional<SheetChoice> choice = parse_sheet_choice(name, problem);
  if (!choice) {
    complain(problem);
    return 1;
  }
  try {
    return write_pdf(out_path, render_sheet_test_pdf(*choice->sheet));
  } catch (const std::exception& e) {
    complain(e.what());
    return 1;
  }
}

}  // namespace recordia
