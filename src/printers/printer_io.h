// Writing to a printer's descriptor, and the printer error numbers of the system's failures:
// what the file, pipe and PDF destinations share.
#pragma once

#include <string_view>

#include "platform/file_system.h"

namespace recordia {

constexpr int kNoAnswer = 24;    // the printer did not answer in time
constexpr int kOutOfPaper = 27;  // the destination takes no more (a full disk)
constexpr int kIoFault = 57;     // printer input/output fault
constexpr int kDeviceUnavailable = 68;
constexpr int kPermissionDenied = 70;
constexpr int kPathNotFound = 76;

// The error number of a failed write: 27 for a full disk or file, 57 for anything else.
int write_error_number(int err);

// The error number of a destination that cannot be opened: 76 missing folder, 70 no
// permission, 27 full disk, 68 any other.
int open_error_number(int err);

// What a printer error number means, in a few words: 24 "the printer did not answer in time",
// 57 "printer input/output fault", ...; "error" for a number that is not a printer error.
const char* printer_error_meaning(int number);

// Writes all bytes to a non-blocking descriptor of fs, waiting while it is full; the time-out
// runs from the last byte taken. Returns 0, or the printer error number.
int write_all(FileSystem& fs, int fd, std::string_view bytes, int timeout_ms);

}  // namespace recordia
