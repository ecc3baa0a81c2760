// The setup file (data file name + ".DAT") and the default setup file RCPR.DAT.
//
// Eleven lines of comma-separated items, each line ended by 13 10:
//   1  normal fg, normal bg, highlight fg, highlight bg, frame fg, frame bg   6 numbers
//   2  line colour 5                                                          number
//   3  return-address colour                                                  text
//   4  lines to print, lines to skip, company line 1, special label length    3 texts, number
//   5  colour scheme number                                                   number
//   6  auto record number, auto date, field-1 limit, line colours 6,1,2,3,4   8 numbers
//   7  colour printing flag, line types 1-6, company line 2                   8 texts
//   8  line tabs 1-6, preset title                                            7 texts
//   9  company line 3                                                         text
//  10  reserved setup texts 1-4                                               4 texts
//  11  reserved setup numbers 1-4                                             4 numbers
// The default setup file has the first eight lines; its return-address colour, company line 1
// and company line 2 items are read into reserved setup texts 3, 1 and 2.
#pragma once

#include <string>

#include "core/app.h"

namespace recordia {

constexpr const char* kDefaultSetupFileName = "RCPR.DAT";

// Reads the data file's setup file; when it is missing or ends early, reads the default setup
// file (current directory first, then the installed data folder) and saves settings. Raises
// BasicError when the default setup file cannot be read either (53 when it is missing).
//
// REQUIRES: state.current_file_name; app.data_dir.
// CHANGES: every setup item of the state (colours, record-entry options, company lines,
// special label setup, preset title, reserved items); state.return_address_colour_code.
void load_settings(App& app);

// Writes the setup file and then the field-name file from the values in memory, and computes
// the return-address colour code. Raises BasicError; files are replaced atomically.
//
// REQUIRES: state.current_file_name (empty: BasicError{64}); every setup item of the state.
// CHANGES: state.return_address_colour_code.
void save_settings(App& app);

// The bytes of the setup file for the values in memory.
std::string setup_file_bytes(const State& state);

}  // namespace recordia
