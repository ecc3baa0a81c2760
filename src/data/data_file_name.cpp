#include "data/data_file_name.h"

#include <string>

#include "platform/file_services.h"
#include "platform/jumps.h"

namespace recordia {

namespace {
constexpr int kBadFileName = 64;

bool is_separator(char ch) { return ch == '/' || ch == '\\'; }
}  // namespace

void check_data_file_name(FileSystem& fs, std::string_view name) {
  const std::string_view path = without_drive(name);
  if (path.empty() || is_separator(path.back())) throw BasicError{kBadFileName};
  const std::size_t cut = path.find_last_of("/\\");
  const std::string_view last = cut == std::string_view::npos ? path : path.substr(cut + 1);
  if (last == "." || last == "..") throw BasicError{kBadFileName};
  FileStatus st;
  if (fs.status_of(resolve_path(fs, path), st) == 0 && st.kind == FileKind::directory)
    throw BasicError{kBadFileName};
}

}  // namespace recordia
