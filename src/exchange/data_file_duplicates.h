// The duplicate finder over a data file: every record read once (read only, as an export
// reads them), in blocks, into a DuplicateFinder or a DuplicateIndex.
#pragma once

#include <functional>

#include "data/data_file.h"
#include "exchange/duplicate_finder.h"
#include "exchange/duplicate_index.h"

namespace recordia {

// Calls take(number, record) for every complete record of the loaded data file (its count
// and the file's length, whichever is less), reading the record file read only; progress
// (when given) is told the records read so far. Raises BasicError.
void for_each_record(DataFile& data, const std::function<void(long, std::string_view)>& take,
                     const std::function<void(long)>& progress = {});

// The groups of the loaded data file. Raises BasicError.
DuplicateResult find_duplicates(DataFile& data, const DuplicateFields& fields, double threshold,
                                const std::function<void(long)>& progress = {});

// The record (300 bytes) of number n, read from the record file as it stands; blanks past
// its end. Raises BasicError.
std::string record_bytes(DataFile& data, long n);

}  // namespace recordia
