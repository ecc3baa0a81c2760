#include "printers/print_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/state_folder.h"

namespace recordia {

namespace {

// The text with every control character (tabs and line breaks too) as a blank.
std::string one_line(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  return text;
}

std::string counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string local_time_text(std::time_t time) {
  std::tm parts{};
  ::localtime_r(&time, &parts);
  char text[64];
  if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &parts) == 0) return "-";
  return text;
}

}  // namespace

std::string printout_summary(PrintoutKind kind, int labels, int pages) {
  std::string text;
  switch (kind) {
    case PrintoutKind::Labels:
      text = counted(labels, "label", "labels");
      break;
    case PrintoutKind::EnvelopeInserts:
      text = counted(labels, "envelope insert", "envelope inserts");
      break;
    case PrintoutKind::Report:
      text = "report";
      break;
    case PrintoutKind::Listing:
      text = "listing";
      break;
    case PrintoutKind::FormFeed:
      text = "form feed";
      break;
    case PrintoutKind::SheetCompletion:
      text = "sheet completion";
      break;
    case PrintoutKind::TestPage:
      text = "test page";
      break;
    case PrintoutKind::Printout:
      text = "printout";
      break;
  }
  if (pages > 0) text += ", " + counted(pages, "page", "pages");
  return text;
}

std::string printout_title(const JobDescription& description, int labels) {
  const std::string what = printout_summary(description.kind, labels, 0);
  std::string name = description.data_file;
  const std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  return one_line(name.empty() ? what : name + ": " + what);
}

std::string print_log_outcome(const PrintLogEntry& entry) {
  std::string text = entry.error != 0      ? "error " + std::to_string(entry.error)
                     : entry.where.empty() ? "nothing to print: paper feeds only"
                                           : "printed";
  if (!entry.detail.empty()) text += ": " + entry.detail;
  if (!entry.warning.empty()) text += "; held: " + entry.warning;
  for (const std::string& note : entry.notes) text += "; note: " + note;
  return one_line(text);
}

std::string print_log_line(const PrintLogEntry& entry) {
  const auto field = [](const std::string& text) {
    return text.empty() ? std::string("-") : one_line(text);
  };
  return local_time_text(entry.time) + "\t" + field(entry.data_file) + "\t" + field(entry.what) +
         "\t" + (entry.where.empty() ? std::string("nothing sent") : one_line(entry.where)) + "\t" +
         print_log_outcome(entry) + "\n";
}

std::string file_place(const std::string& path) {
  if (path.empty() || path[0] == '/') return "file " + path;
  char folder[4096];
  if (::getcwd(folder, sizeof folder) == nullptr) return "file " + path;
  std::string relative = path;
  while (relative.rfind("./", 0) == 0) relative.erase(0, 2);
  return "file " + std::string(folder) + (folder[1] == '\0' ? "" : "/") + relative;
}

std::string print_log_path() {
  const std::string folder = recordia_state_folder();
  return folder.empty() ? std::string() : folder + "/print.log";
}

bool append_print_log(const std::string& path, const PrintLogEntry& entry, FileSystem& fs,
                      std::string* problem) {
  std::string why;
  const auto fail = [&](std::string reason) {
    if (problem) *problem = std::move(reason);
    return false;
  };
  if (path.empty()) return fail("there is no home folder for it");
  const std::size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0 && !make_folder_path(path.substr(0, slash)))
    return fail(path.substr(0, slash) + ": " + std::strerror(errno));
  const int fd = open_state_file(fs, path, kOpenWrite | kOpenCreate | kOpenAppend, &why);
  if (fd < 0) return fail(why);
  const std::string line = print_log_line(entry);
  const int rc = write_all(fs, fd, line.data(), line.size());
  fs.close(fd);
  if (rc != 0) return fail(path + ": " + std::strerror(-rc));
  return true;
}

}  // namespace recordia
