// Whether a file's bytes look like records or like lines of text. A record holds six fields of
// text, left-justified and blank-filled, with no line ends between them; a field can hold the
// bytes 10 and 13 only as characters of its text (glyphs brought in by an import), which makes
// them rare and never a pattern. A file of lines (a CSV file, a vCard file, any text) ends its
// last line with a line end and has more line ends within its first or last few hundred bytes,
// whatever its length. A file that does both is text, even when its length happens to be a
// whole number of records; a record file would need the last of its 300-byte records to end
// in such a character, and another in its first or last records.
//
// Nor does a record hold the byte 0: every byte of a field is a character that can be typed or
// imported, and 0 is none. An archive, an image or a program whose length happens to be a
// whole number of records (a tar archive always is: 512-byte blocks in 10,240-byte units) has
// such bytes in its first few kilobytes, so a file with one there holds no records.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace recordia {

// True when the regular file at host path holds whole records: its length is a multiple of
// 300, its first and last 16 records (all of them when it has 32 or fewer) hold no byte 0, and
// it does not read as lines of text (its last byte a line end, 10 or 13, and another line end
// within those records). An empty
// file holds records (none). A file that cannot be opened or read counts as holding records,
// so that the error of its real use is the one reported. Reads at most 9,600 bytes; opens
// without waiting (a named pipe is not read) and writes nothing.
bool holds_records(FileSystem& fs, const std::string& host_path);

}  // namespace recordia
