#include "app/modes/mode_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/conversions.h"
#include "platform/file_services.h"

namespace recordia {

std::string mode_data_file_name(std::string_view argument) {
  std::size_t first = argument.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : upper_case(argument.substr(first));
}

bool record_file_exists(FileSystem& fs, std::string_view dos_name) {
  FileStatus st;
  return fs.status_of(resolve_path(fs, dos_name), st) == 0 && st.kind == FileKind::regular;
}

bool is_file_of_data_file(FileSystem& fs, const std::string& path, std::string_view dos_name) {
  FileStatus file;
  if (fs.status_of(path, file) != 0) return false;
  const std::string name(dos_name);
  for (const char* extension : {"", ".DAT", ".FLD", ".CNT"}) {
    FileStatus companion;
    if (fs.status_of(resolve_path(fs, name + extension), companion) == 0 &&
        companion.device == file.device && companion.inode == file.inode)
      return true;
  }
  return false;
}

void mode_message(const std::string& text) {
  std::string line = "recordia: " + text + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

std::string rereadable_open_problem(const RereadableFile& file, int error) {
  if (error == RereadableFile::kDeviceRefused) return "a device, not a file or a pipe";
  std::string reason = std::strerror(error);
  if (file.failed_copy_folder().empty()) return reason;
  const char* tmpdir = std::getenv("TMPDIR");
  return "a copy of it (it is not a regular file) cannot be made in " + file.failed_copy_folder() +
         (tmpdir && *tmpdir ? " (TMPDIR)" : "") + ": " + reason;
}

bool ask_yes_no(const std::string& question) {
  std::fputs(question.c_str(), stderr);
  std::fflush(stderr);
  char answer[16] = "";
  if (!std::fgets(answer, sizeof answer, stdin)) return false;
  return answer[0] == 'y' || answer[0] == 'Y';
}

}  // namespace recordia
