// Where the program finds the data files that come with it (the default setup file RCPR.DAT
// and the demo data file), so that an installed program works wherever its folder was moved.
//
// The default setup file is looked for in the current folder first (by the setup file code);
// then, in this order, in $RECORDIA_DATA_DIR, in the installed data folder next to the
// executable's own folder (../share/recordia beside bin/, found through /proc/self/exe), and in
// the folder configured at build time. The source tree's data folder is used only by the
// program in its own build folder.
#pragma once

#include <string>
#include <vector>

namespace recordia {

// The file every candidate folder is tested for.
constexpr const char* kDefaultSetupFile = "RCPR.DAT";

// What the search starts from; every entry may be empty (then it is skipped).
struct DataFolderPlaces {
  std::string environment;      // the value of RECORDIA_DATA_DIR
  std::string executable;       // the program's own path, symbolic links resolved
  std::string relative_to_bin;  // from the executable's folder to the installed data folder
  std::string configured;       // the installed data folder configured at build time
  std::string build_folder;     // the build folder whose program may use the source tree
  std::string source_data;      // the source tree's data folder
};

// The folders to look in, in order (the current folder not included).
std::vector<std::string> data_folder_candidates(const DataFolderPlaces& places);

// The first candidate that holds a readable RCPR.DAT; empty when none does.
std::string find_data_folder(const DataFolderPlaces& places);

// The places of this program: its environment, /proc/self/exe and the folders of its build.
DataFolderPlaces this_program_places();

}  // namespace recordia
