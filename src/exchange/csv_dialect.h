// How a CSV file from another program is written: its separator, found from the header row,
// and its character set, found from its bytes.
//
// Spreadsheets set to a European locale write semicolons (and commas inside unquoted fields),
// some exporters write tabs; address books write UTF-8 with or without a byte order mark, and
// older Windows programs Windows-1252.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace recordia {

// The separator of a CSV text: whichever of comma, semicolon and tab occurs most often outside
// quoted fields in its first non-empty line (the header row); a comma when none occurs or on a
// tie with the comma.
char separator_of_header_row(std::string_view text);

enum class TextEncoding { utf8, windows_1252 };

// The name of an encoding as messages give it: "UTF-8", "Windows-1252".
const char* encoding_name(TextEncoding encoding);

// The encoding an --encoding word names ("utf-8", "utf8", "windows-1252", "cp1252", "latin1",
// "iso-8859-1", any case); nothing for any other word.
std::optional<TextEncoding> encoding_named(std::string_view word);

// UTF-8 when the bytes (after a UTF-8 byte order mark) are valid UTF-8, else Windows-1252.
TextEncoding detect_encoding(std::string_view bytes);

// True when the bytes are valid UTF-8 throughout; else *bad_offset is the offset of the first
// byte that is not (when bad_offset is given).
bool is_valid_utf8(std::string_view bytes, std::size_t* bad_offset = nullptr);

// The UTF-8 form of Windows-1252 bytes (the five codes it leaves unassigned, 0x81, 0x8D, 0x8F,
// 0x90 and 0x9D, as the C1 controls of the same number).
std::string windows_1252_to_utf8(std::string_view bytes);

}  // namespace recordia
