// Where the program keeps what it learns from run to run for its user (the next cell of each
// label sheet, the print log): the user's state folder of the XDG base directories.
#pragma once

#include <string>

namespace recordia {

// $XDG_STATE_HOME/recordia when XDG_STATE_HOME holds an absolute path, else
// $HOME/.local/state/recordia (the home folder from the password database when HOME is unset
// or empty). Empty when no home folder is known. The folder may not exist yet.
std::string recordia_state_folder();

// Makes the folder and every folder above it that is missing, new ones readable only by the
// user. True when the folder is there afterwards; false with errno set otherwise.
bool make_folder_path(const std::string& folder);

}  // namespace recordia
