// The writing half of an import: the records an ImportRecords reader makes, appended to an
// open data file as one change of its record file under the journal, and the take-back of a
// new data file that an import made and could not fill. The reading, the messages and the
// command line are the import mode's.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/data_file.h"
#include "exchange/import_records.h"

namespace recordia {

// The imported file changed between its first reading and the appending.
struct ImportedFileChanged {};

// Appends every record of the file open as fd (read by an ImportRecords over target) at
// next_record_number in large writes, makes them reach the disk and rewrites the count file,
// all as one change of the record file under its journal: a kill or a power cut at any point
// leaves all the records or none of them. expected: the records a first reading found; other
// records now raise ImportedFileChanged. progress (when given) is told the records appended
// so far. On any failure the change is taken back at once, next_record_number is left as it
// was, and the error goes on; when even the taking back fails, left_for_next_open is set (the
// journal stays, and the next open of the data file takes the records back). left_out: the
// records of the file (1 for its first, ascending) not to append.
void append_imported_records(DataFile& data, int fd, const ImportTarget& target, long expected,
                             bool& left_for_next_open,
                             const std::function<void(long)>& progress = {},
                             const std::vector<long>& left_out = {});

// The files of data file `name` (the record file first) that do not exist yet.
std::vector<std::string> absent_files(FileSystem& fs, const std::string& name);

// Takes back a new data file `name` that an import made and could not fill: removes the
// files of `absent` (absent_files before it was made), the companion files first and the
// record file, on which the caller holds the lock, last and only when it is empty, so no
// record can go with it. Failures are passed over: the error being reported is the first.
void remove_new_data_file(FileSystem& fs, const std::string& name,
                          const std::vector<std::string>& absent);

}  // namespace recordia
