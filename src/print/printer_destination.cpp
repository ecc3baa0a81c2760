// Placeholder destination; the printing module replaces it.
#include "print/printer_destination.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "shell/console/jumps.h"

namespace recordia {

namespace {
class FileSink : public PrinterSink {
 public:
  explicit FileSink(std::string path) : path_(std::move(path)) {}
  void write(std::string_view bytes) override {
    int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) throw BasicError{68};
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      ::close(fd);
      throw BasicError{57};
    }
    ::close(fd);
  }

 private:
  std::string path_;
};
}  // namespace

std::unique_ptr<PrinterSink> make_printer_sink(const std::string& setting) {
  return std::make_unique<FileSink>(setting.empty() ? kDefaultPrinterFile : setting);
}

}  // namespace recordia
