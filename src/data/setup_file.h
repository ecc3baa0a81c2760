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

#include "data/data_file.h"

namespace recordia {

constexpr const char* kDefaultSetupFileName = "RCPR.DAT";

// Reads the data file's setup file into every setup item of the file's state (colours,
// record-entry options, company lines, special label setup, preset title, reserved items) and
// computes return_address_colour_code. read_write: when it is missing or ends early, reads the
// default setup file (current directory first, then file.data_dir) and saves settings.
// read_only: a missing one is taken from the default setup file and nothing is written; a
// damaged one raises BasicError{62}. Raises BasicError when the default setup file cannot be
// read either (53 when it is missing).
void load_settings(DataFile& file, OpenMode mode = OpenMode::read_write);

// Writes the setup file and then the field-name file from the values in memory, and computes
// the return-address colour code. Raises BasicError; files are replaced atomically.
// Needs the file's current_file_name (empty: BasicError{64}).
// what names the change for the history (one step, with the field-name file).
void save_settings(DataFile& file, const std::string& what = "settings");

// The bytes of the setup file for the values in memory.
std::string setup_file_bytes(const DataFileState& state);

}  // namespace recordia
