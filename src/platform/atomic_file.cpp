#include "platform/atomic_file.h"

#include <cerrno>
#include <random>

#include "platform/file_services.h"

namespace recordia {

namespace {

constexpr std::string_view kTemporaryMark = ".tmp~";
constexpr std::size_t kRandomLength = 6;
constexpr std::string_view kRandomCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::string random_suffix() {
  static thread_local std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kRandomCharacters.size() - 1);
  std::string out;
  for (std::size_t i = 0; i < kRandomLength; ++i) out += kRandomCharacters[pick(generator)];
  return out;
}

}  // namespace

AtomicFile::AtomicFile(FileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {
  FileStatus old;
  const bool replaces = fs_.status_of(path_, old) == 0 && old.kind == FileKind::regular;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_ = path_ + std::string(kTemporaryMark) + random_suffix();
    fd_ = fs_.open(temp_, kOpenWrite | kOpenCreate | kOpenExclusive | kOpenNoFollow, 0600);
    if (fd_ != -EEXIST) break;
  }
  if (fd_ < 0) {
    const int err = -fd_;
    fd_ = -1;
    raise_create_errno(err);
  }
  set_mode(replaces ? old.mode : static_cast<unsigned>(new_file_mode()));
}

AtomicFile::~AtomicFile() { abandon(); }

void AtomicFile::set_mode(unsigned mode) {
  if (fd_ < 0) return;
  if (int rc = fs_.change_mode(fd_, mode)) {
    abandon();
    raise_errno(-rc);
  }
}

void AtomicFile::abandon() {
  if (fd_ < 0) return;
  fs_.close(fd_);
  fd_ = -1;
  fs_.remove(temp_);
}

void AtomicFile::write(std::string_view bytes) {
  if (int rc = write_all(fs_, fd_, bytes.data(), bytes.size())) {
    abandon();
    raise_errno(-rc);
  }
}

void AtomicFile::commit() {
  if (int rc = fs_.sync(fd_)) {
    abandon();
    raise_errno(-rc);
  }
  const int fd = fd_;
  fd_ = -1;
  if (int rc = fs_.close(fd)) {
    fs_.remove(temp_);
    raise_errno(-rc);
  }
  if (int rc = fs_.rename(temp_, path_)) {
    fs_.remove(temp_);
    raise_errno(-rc);
  }
  if (int rc = fs_.sync_folder(folder_of(path_))) raise_errno(-rc);
}

bool is_temporary_of(std::string_view target, std::string_view name) {
  if (name.size() != target.size() + kTemporaryMark.size() + kRandomLength) return false;
  if (name.substr(0, target.size()) != target) return false;
  if (name.substr(target.size(), kTemporaryMark.size()) != kTemporaryMark) return false;
  return name.substr(target.size() + kTemporaryMark.size()).find_first_not_of(kRandomCharacters) ==
         std::string_view::npos;
}

}  // namespace recordia
