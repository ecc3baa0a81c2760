#include "app/modes/pdf_modes.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "app/modes/mode_support.h"
#include "pdf/job_pdf.h"
#include "pdf/label_sheets.h"
#include "pdf/paper.h"
#include "platform/file_services.h"
#include "platform/jumps.h"
#include "platform/output_file.h"
#include "platform/rereadable_file.h"

namespace recordia {

namespace {

void complain(const std::string& message) {
  std::fprintf(stderr, "recordia: %s\n", message.c_str());
}

// The host's reason for a failed file operation, or its error number when it gave none.
std::string reason(const BasicError& error) {
  return error.host_errno != 0 ? std::strerror(error.host_errno)
                               : "error " + std::to_string(error.number);
}

// The PDF's output, written in parts: a new file replaced atomically with the permissions the
// umask leaves (a PDF made anew), or a device or named pipe written through; the first
// failure is kept as a text.
class WholeFile {
 public:
  explicit WholeFile(const std::string& path) {
    try {
      file_.emplace(posix_file_system(), path, static_cast<unsigned>(new_file_mode()));
    } catch (const BasicError& error) {
      error_ = reason(error);
    }
  }
  // Appends bytes; false (and error() set) when they cannot be written.
  bool write(std::string_view bytes) {
    if (!file_) return false;
    try {
      file_->write(bytes);
      return true;
    } catch (const BasicError& error) {
      error_ = reason(error);
      file_.reset();
      return false;
    }
  }
  // Puts the file in place. Returns an error text, empty on success.
  std::string commit() {
    if (!file_) return error_;
    try {
      file_->commit();
    } catch (const BasicError& error) {
      error_ = reason(error);
    }
    file_.reset();
    return error_;
  }
  const std::string& error() const { return error_; }

 private:
  std::optional<OutputFile> file_;
  std::string error_;
};

int write_pdf(const std::string& out_path, const std::string& pdf) {
  WholeFile out(out_path);
  out.write(pdf);
  const std::string error = out.commit();
  if (error.empty()) return 0;
  complain("cannot write " + out_path + ": " + error);
  return 1;
}

}  // namespace

int pdf_mode(const std::string& stream_path, const std::string& out_path) {
  // The stream is read where it is, more than once (a pipe is copied first); a folder, or
  // anything else that cannot be read to its end, is an error.
  RereadableFile in(posix_file_system());
  int read_error = 0;
  // A device that is no terminal (/dev/zero) may never end: it is refused at once.
  if (!in.open(stream_path, &read_error, RereadableFile::Devices::refuse)) {
    complain("cannot read " + stream_path + ": " + rereadable_open_problem(in, read_error));
    return 1;
  }
  std::string problem;
  std::string warning;
  const std::optional<PaperSetting> paper = paper_setting_from_environment(problem, &warning);
  if (!paper) {
    complain(problem);
    return 1;
  }
  if (!warning.empty()) std::fprintf(stderr, "recordia: warning: %s\n", warning.c_str());
  // The PDF goes to the file page by page as it is drawn, so a stream of many pages never is
  // in memory, neither as a stream nor as a PDF.
  WholeFile out(out_path);
  std::string overprinted;
  try {
    const PdfSink sink = [&out](std::string_view part) { return out.write(part); };
    const PrinterStream stream{[&in](PrinterStreamReader& reader) {
      return in.read_pieces([&reader](std::string_view piece) {
        reader.feed(piece);
        return true;
      });
    }};
    overprinted = render_stream_pdf(stream, *paper, sink);
  } catch (const BasicError& error) {
    complain("cannot read " + stream_path + ": " + std::strerror(error.number));
    return 1;
  } catch (const std::exception& e) {
    complain(out.error().empty() ? std::string(e.what())
                                 : "cannot write " + out_path + ": " + out.error());
    return 1;
  }
  if (const std::string error = out.commit(); !error.empty()) {
    complain("cannot write " + out_path + ": " + error);
    return 1;
  }
  if (!overprinted.empty()) std::fprintf(stderr, "recordia: warning: %s\n", overprinted.c_str());
  return 0;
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
