// The reading half of an export: the complete records of an open data file turned into CSV
// rows (after the caption row) or vCards, handed on in pieces. Where the pieces go, the
// messages and the command line are the export mode's.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "data/data_file.h"

namespace recordia {

enum class ExportFormat { csv, vcard };

struct ExportCounts {
  long records = 0;  // records read
  long cards = 0;    // vCards written (blank records make none)
};

// Reads the records of data (its names and count loaded) from its record file, opened read
// only, and hands the output to write in pieces of about 1 MB; write returns false to stop
// the export, which then returns nothing. Only complete records are read, at most the
// record count. on_nul(n) is called for each record n that holds NUL bytes (a CSV row takes
// them as blanks); progress(done) after each piece. Raises BasicError when the record file
// cannot be read.
std::optional<ExportCounts> export_records(DataFile& data, ExportFormat format,
                                           const std::function<bool(std::string_view)>& write,
                                           const std::function<void(long)>& on_nul = {},
                                           const std::function<void(long)>& progress = {});

}  // namespace recordia
