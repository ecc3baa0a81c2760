// The user's state folder, where the program keeps what it learns between runs (the print
// log): $XDG_STATE_HOME/recordia, else ~/.local/state/recordia.
#pragma once

#include <string>

namespace recordia {

// The folder's path: $XDG_STATE_HOME/recordia when XDG_STATE_HOME is an absolute path, else
// $HOME/.local/state/recordia (the home folder from the password database when HOME is unset
// or relative). Empty when no home folder can be found. Creates nothing.
std::string recordia_state_folder();

// Creates the folder and any missing parent, each one it makes private to the user (0700).
// Returns true when the folder is there afterwards.
bool make_private_folders(const std::string& folder);

// Creates the folder of recordia_state_folder() and any missing parent, private to the user
// (0700) where it makes them. Returns its path, or empty when there is none or it cannot be
// made.
std::string make_recordia_state_folder();

}  // namespace recordia
