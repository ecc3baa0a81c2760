#include "printers/spool_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/file_services.h"
#include "platform/jumps.h"
#include "printers/printer_io.h"

namespace recordia {

SpoolFile::SpoolFile(FileSystem& fs, const std::string& folder, std::string_view kind,
                     SpoolName name)
    : fs_(fs) {
  const std::string where = folder.empty() ? std::string(".") : folder;
  const std::string target = ".recordia-" + std::string(kind);
  if (name == SpoolName::kept) {
    // A spool that keeps its name is locked while it lives, so the spools of killed runs
    // are known by their lock being free and removed here.
    remove_abandoned_temporaries(fs_, where, {target});
    fd_ = create_locked_temporary(fs_, where + "/" + target, &path_);
    // It becomes a file of the user's: the permissions the umask leaves.
    if (fd_ >= 0) fs_.change_mode(fd_, static_cast<unsigned>(new_file_mode()));
  } else {
    const std::string base = where + "/" + target + "-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 1000; ++attempt) {
      path_ = base + std::to_string(attempt) + ".tmp~";
      fd_ = fs_.open(path_, kOpenReadWrite | kOpenCreate | kOpenExclusive | kOpenNoFollow, 0600);
      if (fd_ != -EEXIST) break;
    }
  }
  if (fd_ < 0) {
    const int err = -fd_;
    fd_ = -1;
    path_.clear();
    throw BasicError{open_error_number(err), err};
  }
  if (name == SpoolName::removed) {
    fs_.remove(path_);
    path_.clear();
  }
}

SpoolFile::~SpoolFile() {
  if (fd_ < 0) return;
  fs_.close(fd_);
  if (!path_.empty()) fs_.remove(path_);
}

bool SpoolFile::write(std::string_view bytes) {
  if (error_ != 0) return false;
  if (int rc = write_all_at(fs_, fd_, bytes.data(), bytes.size(), size_)) {
    error_ = write_error_number(-rc);
    return false;
  }
  size_ += bytes.size();
  return true;
}

int SpoolFile::read_pieces(const std::function<bool(std::string_view)>& piece) const {
  std::vector<char> buffer(1 << 16);
  for (std::uint64_t at = 0; at < size_;) {
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), size_ - at));
    if (const int error = read_at(at, buffer.data(), n)) return error;
    if (!piece(std::string_view(buffer.data(), n))) return 0;
    at += n;
  }
  return 0;
}

int SpoolFile::read_at(std::uint64_t offset, char* buffer, std::size_t length) const {
  while (length > 0) {
    const long long n = fs_.pread(fd_, buffer, length, offset);
    if (n < 0) return write_error_number(static_cast<int>(-n));
    if (n == 0) return kIoFault;  // the file is shorter than what was written to it
    buffer += n;
    length -= static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
  }
  return 0;
}

int SpoolFile::give_name(const std::string& name) {
  if (path_.empty()) return kIoFault;
  if (int rc = fs_.sync(fd_)) return write_error_number(-rc);
  const int rc = fs_.link(path_, name);
  if (rc == -EEXIST) return rc;
  if (rc != 0) return rc == -ENOSPC ? kOutOfPaper : kIoFault;
  fs_.sync_folder(folder_of(name));
  return 0;
}

std::string spool_folder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp == '/' ? std::string(tmp) : std::string("/tmp");
}

}  // namespace recordia
