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

// The imported file changed while it was read (its size is not what it was at the start).
struct ImportedFileChanged {};

// The imported file itself is at fault: what to say of it ("line 3, column 2: ...", "cannot
// read it: ...").
struct ImportFileFault {
  std::string what;
};

// Appends every record of reader (which reads the file as the records are appended, once)
// at next_record_number in large writes, makes them reach the disk and rewrites the count
// file, all as one change of the record file under its journal: a kill or a power cut at any
// point leaves all the records or none of them. A fault of the file raises ImportFileFault,
// a file that changed meanwhile ImportedFileChanged. When the reader starts again
// (ImportRecords::Next::restart), what was appended is taken back, restarted (when given) is
// told, and the appending starts again. progress (when given) is told the records appended
// so far. On any failure the change is taken back at once, next_record_number is left as it
// was, and the error goes on; when even the taking back fails, left_for_next_open is set (the
// journal stays, and the next open of the data file takes the records back). keep (when
// given) is asked of each record read (its number in the file from 1, and its 300 bytes)
// whether to append it; a record it refuses is left out.
void append_imported_records(DataFile& data, ImportRecords& reader, bool& left_for_next_open,
                             const std::function<void(long)>& progress = {},
                             const std::function<void()>& restarted = {},
                             const std::function<bool(long, std::string_view)>& keep = {});

// The files of data file `name` (the record file first) that do not exist yet.
std::vector<std::string> absent_files(FileSystem& fs, const std::string& name);

// Takes back a new data file `name` that an import made and could not fill: removes the
// files of `absent` (absent_files before it was made), the companion files first and the
// record file, on which the caller holds the lock, last and only when it is empty, so no
// record can go with it. Failures are passed over: the error being reported is the first.
void remove_new_data_file(FileSystem& fs, const std::string& name,
                          const std::vector<std::string>& absent);

}  // namespace recordia
