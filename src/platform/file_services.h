// File services with DOS-style names over the file-system seam: names are matched
// regardless of case, "\" separates directories like "/", a drive letter is dropped (with the
// separators right after it, so "C:\X" is X in the current folder, never in the root), and new
// files get upper-case names. Every failure becomes the system's error number through one
// table.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace recordia {

// The name without a leading drive letter and colon and the separators right after them:
// "C:\DATA\X" and "c:DATA\X" both give "DATA\X"; "C:" alone gives an empty name.
std::string_view without_drive(std::string_view dos_name);

// The POSIX path of a DOS-style name, its drive dropped as above: each existing component is
// matched regardless of case; components that do not exist are taken in upper case.
std::string resolve_path(FileSystem& fs, std::string_view dos_name);

// The system's error number for an errno value (ENOENT 53, ENOTDIR 76, EACCES 70, ENOSPC 61,
// EMFILE 67, EIO 72, ...; anything else 75).
int error_number_for_errno(int err);

// Raises BasicError for errno value err.
[[noreturn]] void raise_errno(int err);
// The same for a failed open that creates the file: there a missing entry can only be a
// directory of the path, so ENOENT is path not found (76).
[[noreturn]] void raise_create_errno(int err);

// The whole content of a small file of a data file (settings, field names, count, or a copy
// of the count), or nothing when it is missing or cannot be read (the errno is left in *error
// when given). A symbolic link, a named pipe, a device or any other file that is not a
// regular file, and a file over 64 MB, raise BasicError(75) at once: such a file is damaged
// or planted, never to be read as empty (and then silently replaced) nor waited on.
std::optional<std::string> read_file(FileSystem& fs, std::string_view dos_name,
                                     int* error = nullptr);
// The same for a host path, following a symbolic link when follow_link is true (for the
// default setup file, which is only ever read).
std::optional<std::string> read_settings_file(FileSystem& fs, const std::string& path,
                                              bool follow_link, int* error = nullptr);

// The content of a file named by a host path (no DOS name rules), or nothing when it cannot
// be read (the errno is left in *error when given). Reading stops once more than limit bytes
// have been read.
std::optional<std::string> read_host_file(FileSystem& fs, const std::string& path,
                                          std::size_t limit, int* error = nullptr);

// The permissions a new file gets: read and write for its owner, read for others, less what
// the umask takes away (for files made with mkstemp, which makes them private).
mode_t new_file_mode();

// Writes a file so that a crash leaves the old content or the new one, never a part: a
// temporary file beside it is written, flushed to disk and renamed over it. Raises BasicError.
void write_file_atomically(FileSystem& fs, std::string_view dos_name, std::string_view bytes);

// Names of the files and directories without an extension in the directory of a pattern
// such as "*. " or "DATA\*. ", in directory order sorted by name; read with the directory
// functions, never through a shell. Raises BasicError(76) when the directory is missing.
std::vector<std::string> list_files_without_extension(FileSystem& fs, std::string_view pattern);

// Free bytes on the disk of the current directory.
unsigned long long free_disk_bytes(FileSystem& fs);

}  // namespace recordia
