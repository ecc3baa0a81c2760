// recordia --import NAME FILE: appends the records of FILE, comma-separated values (with a
// header row of captions or of an address book's columns, or none) or vCard contacts (a file
// whose first line is BEGIN:VCARD), to data file NAME (data/import_records.h), which is created as
// a new data file is (from the default setup file) when it does not exist. All the records are
// appended in one go, or on any error none; the count file is rewritten at the end. An
// import that fails on a new data file takes it back: no file of it is left. No screen is
// started; messages go to standard error.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace recordia {

// The settings of an import.
struct ImportOptions {
  std::optional<std::string> map;        // --map 'HEADER=N,...': columns to fields by hand
  std::optional<std::string> encoding;   // --encoding: the file's character set
  bool dry_run = false;                  // --dry-run: show the first records, write nothing
  bool skip_duplicates = false;          // --skip-duplicates: leave out likely duplicates
  std::optional<std::string> threshold;  // --threshold: the least score of a duplicate
  std::optional<std::string> fields;     // --fields: which fields hold the name and address
  // --again: import a file whose content the history has seen imported before. Without it
  // such a file is refused (asked about when standard input is a terminal: ask, unless set).
  bool again = false;
  std::function<bool(const std::string& question)> ask;
};

// args: NAME and FILE. data_dir: where the default setup file is looked for after the
// current folder. Returns 0 on success, 1 on a data error (a fault in FILE, a file that
// cannot be read or written), 2 on a usage error.
// Imported records that look like records already in the data file (duplicates_mode.h: the
// fields of its layout, or --fields) are counted and named on standard error; with
// skip_duplicates they are left out.
// With dry_run, the first five records are shown on standard output field by field (caption
// and text) with the summary, and no file is written or made.
// The fingerprint of an import's input as its history step keeps it: the size and the
// CRC-32 of the bytes read from fd (from offset 0). Raises BasicError.
std::string input_fingerprint(FileSystem& fs, int fd);

int import_mode(FileSystem& fs, const std::vector<std::string>& args, const std::string& data_dir,
                const ImportOptions& options = {});

}  // namespace recordia
