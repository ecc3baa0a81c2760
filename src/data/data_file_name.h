// Which names can name a data file. The record file carries the name itself and its companion
// files append ".DAT", ".FLD" and ".CNT" to it, so a name that is a folder, or that would only
// become a file name by those extensions ("." gives "..DAT", "/" gives "/.DAT"), is refused
// before any file is created. So is a name that is itself one of the files a data file has
// (NAME.DAT, NAME.FLD, NAME.CNT, the safety copies NAME.BAK and NAME.CNT.BAK, the journal
// NAME.JNL, the history NAME.HIS and the sync's companion NAME.SYN) or the default setup file RCPR.DAT, and RCPR, whose setup file would be the
// default setup file; and an existing file that cannot be a record file.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace recordia {

// Why a data file name is refused.
enum class NameFault {
  none,
  bad_name,             // empty, a folder, ends in a separator, "." or ".." as its last part
  file_of_a_data_file,  // ends in .DAT .FLD .CNT .BAK .JNL .HIS .SYN, or is RCPR (or RCPR.DAT)
  not_a_data_file,      // an existing file without companion files that holds no records
                        // (not whole records long, or lines of text: record_file_look.h)
};

// The fault of a data file name (a DOS-style name, its drive letter dropped); reads only the
// folder entries along the path and the lengths of the files; creates nothing. The name
// checks hold for the names a link gives the file too: the name a symbolic link ends at, and
// the other names in its folder of a file with more than one hard link.
NameFault data_file_name_fault(FileSystem& fs, std::string_view name);

// Raises BasicError(64), bad file name, for a name with any fault above.
void check_data_file_name(FileSystem& fs, std::string_view name);

// The message of the command-line modes for a fault (none: empty), with the name as given.
std::string name_fault_message(NameFault fault, std::string_view name);

// True when a host path names a file that belongs to some data file, so that output (an
// export, printer bytes) must never go there: the default setup file RCPR.DAT; a record file
// (a file with a companion .DAT, .FLD or .CNT); or a file named after an existing record file
// with one of the extensions above (its setup, field-name or count file, safety copy or
// journal). The same holds for the names a link gives the file (as for data file names
// above), so that a link to such a file is such a file. Reads only folder entries.
bool is_file_of_a_data_file(FileSystem& fs, const std::string& path);

// True when file (a status) is the same file (device and inode) as one of the existing files
// of the data file of DOS-style name: its record, settings, field-name or count file, safety
// copies or journal, whatever names lead to it.
bool is_one_of_the_files_of(FileSystem& fs, const FileStatus& file, std::string_view dos_name);

// True when a host path names a record file that has none of its companion files (a copy of
// one, say): a regular file, not empty, that holds records (record_file_look.h). The modes
// take it for a data file, so output must never replace it either. Reads the folder entries
// and at most 9,600 bytes of the file.
bool is_lone_record_file(FileSystem& fs, const std::string& path);

}  // namespace recordia
