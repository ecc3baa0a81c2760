/*
 * Helpers for working on a data file named on the command line: they turn an argument into a data
 * file name, ask the host through stat whether files exist or coincide, and write messages to
 * stderr.
 */
#include "app/mode_app.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/conversions.h"
#include "platform/file_services.h"

namespace recordia {

std::string mode_data_file_name(std::string_view argument) {
  std::size_t first = argument.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : upper_case(argument.substr(first));
}

bool record_file_exists(std::string_view dos_name) {
  struct stat st;
  return ::stat(resolve_path(dos_name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Compares device and inode, not names, so a link or another spelling of the path still counts as
// the same file; a path that does not exist gives false.
bool is_file_of_data_file(const std::string& path, std::string_view dos_name) {
  struct stat file;
  if (::stat(path.c_str(), &file) != 0) return false;
  const std::string name(dos_name);
  for (const char* extension : {"", ".DAT", ".FLD", ".CNT"}) {
    struct stat companion;
    if (::stat(resolve_path(name + extension).c_str(), &companion) == 0 &&
        companion.st_dev == file.st_dev && companion.st_ino == file.st_ino)
      return true;
  }
  return false;
}

void mode_message(const std::string& text) {
  std::string line = "recordia: " + text + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace recordia
