// A temporary file that holds part of a printout while it is made, so that a printout of many
// pages never is in memory whole: a PDF destination's printer stream as the program prints
// it, and the PDF cairo draws of it, page by page. The destination then takes the PDF as a
// whole, by a new name for it (a PDF file of its own) or read back in pieces (a command, a
// print queue). The file is made exclusively under a name of its own and is removed when the
// spool goes (unless it was given a name), or at once when it is never to have one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace recordia {

// Whether a spool's file keeps a name while it is open: only one that is to be given a name
// needs it; an unnamed one leaves nothing behind even when the program is killed.
enum class SpoolName { kept, removed };

class SpoolFile {
 public:
  // Makes the temporary file in folder, its name beginning ".recordia-KIND-". Raises
  // BasicError (a printer error number).
  SpoolFile(FileSystem& fs, const std::string& folder, std::string_view kind = "pdf",
            SpoolName name = SpoolName::kept);
  SpoolFile(const SpoolFile&) = delete;
  SpoolFile& operator=(const SpoolFile&) = delete;
  ~SpoolFile();

  // Appends bytes; false when they cannot be written (error() gives the printer error number).
  bool write(std::string_view bytes);
  int error() const { return error_; }
  std::uint64_t size() const { return size_; }

  // Hands the whole content to piece in pieces of up to 64 KB, until piece returns false.
  // Returns 0, or the printer error number of a failed read.
  int read_pieces(const std::function<bool(std::string_view)>& piece) const;
  // Reads length bytes from offset into buffer, all of them. Returns 0, or the printer error
  // number of a failed or short read.
  int read_at(std::uint64_t offset, char* buffer, std::size_t length) const;

  // Makes the content durable and gives it the name, never replacing a file there. Returns 0,
  // -EEXIST when the name is taken, or the printer error number (positive) of a failure
  // (always for a spool whose name was removed).
  int give_name(const std::string& name);

 private:
  FileSystem& fs_;
  std::string path_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  int error_ = 0;
};

// The folder for spools of printouts that go to a command or a queue: $TMPDIR, else /tmp.
std::string spool_folder();

}  // namespace recordia
