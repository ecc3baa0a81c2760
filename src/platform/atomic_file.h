// A file replaced as a whole: the new content goes to a temporary file beside it, which is
// flushed to disk and renamed over the file only when all of it has been written, and the
// folder is then flushed too, so that the rename itself survives a power cut. A crash or an
// error leaves the old content or the new one, never a part.
//
// The temporary file gets a name of its own (the target's name, ".tmp~", six random
// characters and two check characters that hash the target's name and those six, so that a
// file a person named so by chance, "OUT.CSV.tmp~EXPORT" say, is never taken for one), is
// created exclusively and never through a symbolic link, so a name planted
// beside the target cannot redirect the write. The new file keeps the permission bits of the
// file it replaces (a new file gets those the umask leaves of 0644).
//
// The temporary file is locked for as long as its AtomicFile lives, so that a run killed
// before its commit leaves one nobody holds. Each new AtomicFile removes the temporaries of
// its target that nobody holds (remove_abandoned_temporaries): the leftovers of killed runs go
// at the next replacement of the same file, while one that another process is still writing
// is never touched.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace recordia {

class AtomicFile {
 public:
  // Creates the temporary file for the host path (no DOS name rules). Raises BasicError.
  AtomicFile(FileSystem& fs, std::string path);
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  // Without commit() the temporary file is removed and the file stays as it was.
  ~AtomicFile();
  // Appends bytes to the new content. Raises BasicError (the file stays as it was).
  void write(std::string_view bytes);
  // Flushes the new content to disk, puts it in place of the file and flushes the folder.
  // Raises BasicError: before the rename the file stays as it was; a failure after it (to
  // close the temporary or to flush the folder) leaves the new content in place.
  void commit();
  // The temporary file's descriptor, for new content written by other means (a copy inside
  // the kernel); valid until commit().
  int descriptor() const { return fd_; }
  // Sets the permission bits the new file gets (instead of the replaced file's).
  void set_mode(unsigned mode);

 private:
  void abandon();
  FileSystem& fs_;
  std::string path_;
  std::string temp_;
  int fd_ = -1;
};

// Creates a temporary file for the host path target (temporary_name with six random
// characters, beside it) exclusively and never through a link, opened for reading and
// writing, and locks it for as long as it is open, as AtomicFile does for its own; sets
// *temp to its name. Returns the descriptor, or -errno.
int create_locked_temporary(FileSystem& fs, const std::string& target, std::string* temp);

// The name of target's temporary file with the six random characters given (letters A-Z and
// digits): target, ".tmp~", those six and their two check characters.
std::string temporary_name(std::string_view target, std::string_view random);

// True when name is one of the temporary files that an AtomicFile for target (a name in the
// same folder) makes, check characters included (a run killed before its commit leaves one
// behind).
bool is_temporary_of(std::string_view target, std::string_view name);

// Removes from folder the temporary files of the targets (names in that folder) that no
// AtomicFile holds any more: those left by killed runs. A temporary is removed only when it is
// a regular file (never a link or anything else planted at such a name) and its lock could be
// taken, so one a live AtomicFile holds, in this process or another, stays. Failures are
// ignored (a leftover stays for the next time). Syncs the folder when it removed one; returns
// how many it removed.
int remove_abandoned_temporaries(FileSystem& fs, const std::string& folder,
                                 const std::vector<std::string>& targets);

}  // namespace recordia
