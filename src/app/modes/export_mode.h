// recordia --export NAME [FILE]: the records of data file NAME as comma-separated values
// (RFC 4180, UTF-8, rows ended by 13 10; the first row the field captions in force) or as
// vCard 4.0 contacts (data/vcard_writer.h; FILE.vcf or --format vcard), written atomically
// to FILE, or to standard output. No screen is started; messages go to
// standard error.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace recordia {

// The settings of an export.
struct ExportOptions {
  std::optional<std::string> format;  // --format csv|vcard; else FILE's extension (.vcf, .vcard)
};

// args: NAME and optionally FILE. data_dir: where the default setup file is looked for
// after the current folder. Returns 0 on success, 1 on a data error (no such data file, a
// file that cannot be read or written), 2 on a usage error.
int export_mode(FileSystem& fs, const std::vector<std::string>& args, const std::string& data_dir,
                const ExportOptions& options = {});

}  // namespace recordia
