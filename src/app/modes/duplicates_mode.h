// recordia --duplicates NAME: the groups of records of data file NAME that are likely one
// person or company at one address, and the households beside them, as text or CSV on
// standard output (exit 0 whether groups are found or not), the text ending with the summary
// line (of CSV, the summary goes to standard error);
// or, with --print, as a listing to the printer (RECORDIA_PRINTER). The data file is read
// only, as an export reads it: no lock, nothing written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exchange/duplicate_fields.h"
#include "platform/file_system.h"

namespace recordia {

struct DuplicatesOptions {
  std::optional<std::string> format;     // --format text|csv (text unless said)
  std::optional<std::string> threshold;  // --threshold X, 0 to 1
  std::optional<std::string> fields;     // --fields name=2,street=3,...
  bool print = false;                    // --print: the report as a printed listing
};

// args: NAME. Returns 0 when the search ran (groups found or not), 1 on a data error (the data
// file cannot be read, the printer failed), 2 on a usage error (a bad setting, a layout whose
// name and address fields cannot be told without --fields).
int duplicates_mode(FileSystem& fs, const std::vector<std::string>& args,
                    const std::string& data_dir, const DuplicatesOptions& options = {});

// The fields of the data file's layout, or those of --fields; nothing (with the message in
// error) when neither tells the name and the address apart. Shared with the import.
std::optional<DuplicateFields> fields_to_compare(
    const std::array<std::string, kFieldCount>& captions,
    const std::optional<std::string>& fields_setting, std::string& error);

// The threshold of --threshold (kDefaultThreshold when not given); nothing (with the message
// in error) for a value that is not a number from 0 to 1.
std::optional<double> threshold_of(const std::optional<std::string>& setting, std::string& error);

}  // namespace recordia
