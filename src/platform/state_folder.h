// Where the program keeps what it learns from run to run for its user (the next cell of each
// label sheet, the print log): the user's state folder of the XDG base directories.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace recordia {

// $XDG_STATE_HOME/recordia when XDG_STATE_HOME holds an absolute path, else
// $HOME/.local/state/recordia (the home folder from the password database when HOME is unset
// or empty). Empty when no home folder is known. The folder may not exist yet.
std::string recordia_state_folder();

// Makes the folder and every folder above it that is missing, new ones readable only by the
// user. True when the folder is there afterwards; false with errno set otherwise.
bool make_folder_path(const std::string& folder);

// Opens a file of the state folder with flags (kOpen...), never waiting at the open (a named
// pipe or a device there does not hold the program up) and never through a symbolic link.
// Returns a descriptor of a regular file, or -errno: -ENOENT for a missing file opened without
// kOpenCreate, and for a name that holds no regular file (a named pipe, a device, a folder)
// -EINVAL with *problem saying so ("PATH is a named pipe, not a file"); for other failures
// *problem is "PATH: " and the system's words.
int open_state_file(FileSystem& fs, const std::string& path, unsigned flags, std::string* problem);

}  // namespace recordia
