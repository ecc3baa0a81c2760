// What the command-line modes (export, import, restore) share: data file names from the
// command line, the checks of the files they are given, and their messages.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/rereadable_file.h"

namespace recordia {

// The data file name of a command-line argument, as start-up takes it: without leading
// blanks, in upper case.
std::string mode_data_file_name(std::string_view argument);

// True when the record file of a data file name exists.
bool record_file_exists(FileSystem& fs, std::string_view dos_name);

// True when a host path names one of the four files of a data file (the record file, its
// setup, field-name or count file), which an exchanged file must never be.
bool is_file_of_data_file(FileSystem& fs, const std::string& path, std::string_view dos_name);

// Writes "recordia: " and the text and a line end to standard error.
void mode_message(const std::string& text);

// Writes the question to standard error and reads an answer from standard input: true for one
// that starts with y or Y, false for any other or none.
bool ask_yes_no(const std::string& question);

// Why a file could not be opened by RereadableFile (error: its errno): "a device, not a file or
// a pipe", the errno's text, or, when the copy of a pipe could not be made, that copy's folder
// ("no room for a copy of it in /tmp (TMPDIR): No space left on device").
std::string rereadable_open_problem(const RereadableFile& file, int error);

}  // namespace recordia
