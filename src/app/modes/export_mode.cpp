#include "app/modes/export_mode.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "app/modes/mode_support.h"
#include "app/modes/progress_line.h"
#include "data/data_file.h"
#include "data/data_file_name.h"
#include "data/record_file.h"
#include "exchange/record_export.h"
#include "platform/file_services.h"
#include "platform/jumps.h"
#include "platform/output_file.h"

namespace recordia {

namespace {

constexpr int kNulWarnings = 10;  // records with NUL named one by one; the rest counted

// Where the rows go: a file replaced atomically; a device or named pipe, written through (it
// is never replaced by a file); or standard output.
class CsvOutput {
 public:
  CsvOutput(FileSystem& fs, const std::optional<std::string>& path) {
    if (path) file_.emplace(fs, *path);
  }
  // Raises BasicError for a file, or returns false when a device, a pipe or standard output
  // fails (errno tells why).
  bool write(std::string_view bytes) {
    if (file_) {
      try {
        file_->write(bytes);
      } catch (const BasicError& error) {
        if (!file_->written_through()) throw;
        errno = error.host_errno;
        return false;
      }
      return true;
    }
    while (!bytes.empty()) {
      ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }
  void commit() {
    if (file_) file_->commit();
  }

 private:
  std::optional<OutputFile> file_;
};

// True when a word names the vCard format ("vcard", "vcf", any case).
bool is_vcard_word(std::string_view word) {
  std::string lower;
  for (char ch : word) lower += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  return lower == "vcard" || lower == "vcf";
}

bool is_csv_word(std::string_view word) { return word == "csv" || word == "CSV"; }

}  // namespace

int export_mode(FileSystem& fs, const std::vector<std::string>& args, const std::string& data_dir,
                const ExportOptions& options) {
  if (args.empty() || args.size() > 2 || mode_data_file_name(args[0]).empty()) {
    mode_message("usage: recordia --export NAME [FILE]");
    return 2;
  }
  const std::string name = mode_data_file_name(args[0]);
  // "-" is standard output, as to other programs; a file of that name is "./-".
  std::optional<std::string> path;
  if (args.size() == 2 && args[1] != "-") path = args[1];
  bool vcard = false;
  if (options.format) {
    if (!is_vcard_word(*options.format) && !is_csv_word(*options.format)) {
      mode_message("--format " + *options.format + ": not known (csv or vcard)");
      return 2;
    }
    vcard = is_vcard_word(*options.format);
  } else if (path) {
    const std::size_t dot = path->rfind('.');
    vcard = dot != std::string::npos && path->find('/', dot) == std::string::npos &&
            is_vcard_word(std::string_view(*path).substr(dot + 1));
  }
  const std::string where = path ? *path : "standard output";
  if (const NameFault fault = data_file_name_fault(fs, name); fault != NameFault::none) {
    mode_message(name_fault_message(fault, args[0]) + "; nothing exported");
    return 2;
  }
  if (std::optional<DataFileError> error = error_of([&] { check_record_file_kind(fs, name); })) {
    mode_message(name + ": " + error->message +
                 (path ? "; " + *path + " is left as it was" : "; export stopped"));
    return 1;
  }
  if (!record_file_exists(fs, name)) {
    mode_message("no data file " + name);
    return 1;
  }
  if (path && is_file_of_data_file(fs, *path, name)) {
    mode_message(*path + " is a file of data file " + name + "; export to another file");
    return 2;
  }
  // A record file without its companions is a data file to the other modes: never replaced.
  if (path && (is_file_of_a_data_file(fs, *path) || is_lone_record_file(fs, *path))) {
    mode_message(*path + " is a file of a data file; export to another file");
    return 2;
  }
  // Read only: no lock is taken and nothing of the data file is written, so an export works
  // on a data file that another program has open. A change under way there, or one a kill
  // left, is not exported: the records are read as they were before it (its journal).
  StandaloneDataFile data(fs, name, data_dir);
  long exported = 0, cards = 0;
  try {
    data.file.load_names_and_count(OpenMode::read_only);
    CsvOutput output(fs, path);
    long with_nul = 0;
    ProgressLine progress("exported");
    const std::optional<ExportCounts> counts = export_records(
        data.file, vcard ? ExportFormat::vcard : ExportFormat::csv,
        [&](std::string_view piece) {
          if (output.write(piece)) return true;
          mode_message("cannot write to " + where + ": " + std::strerror(errno));
          return false;
        },
        [&](long record) {
          if (++with_nul <= kNulWarnings)
            mode_message("record " + std::to_string(record) +
                         " holds NUL bytes; exported as blanks");
        },
        [&](long done) { progress.update(done); });
    progress.finish();
    if (!counts) return 1;
    exported = counts->records;
    cards = counts->cards;
    output.commit();
    if (with_nul > kNulWarnings)
      mode_message(std::to_string(with_nul - kNulWarnings) +
                   " more records hold NUL bytes; exported as blanks");
  } catch (const JournalNotReadable& error) {
    // Another program's change under way, or one cut short: the records as they stand may
    // hold a part of it, and what they held before is in the journal alone.
    const std::string why =
        error.host_errno != 0 ? std::strerror(error.host_errno) : "not a regular file";
    mode_message(name + ": a change is under way or was cut short, and its journal " + name +
                 ".JNL cannot be read (" + why + ")" +
                 (path ? "; " + *path + " is left as it was" : "; export stopped"));
    return 1;
  } catch (const BasicError& error) {
    mode_message(name + ": error " + std::to_string(error.number) +
                 (path ? "; " + *path + " is left as it was" : "; export stopped"));
    return 1;
  }
  if (vcard) {
    const long blank = exported - cards;
    mode_message("exported " + std::to_string(cards) + (cards == 1 ? " card" : " cards") + " of " +
                 name + " to " + where +
                 (blank == 0
                      ? std::string()
                      : " (" + std::to_string(blank) +
                            (blank == 1 ? " blank record" : " blank records") + " left out)"));
    return 0;
  }
  mode_message("exported " + std::to_string(exported) + (exported == 1 ? " record" : " records") +
               " of " + name + " to " + where);
  return 0;
}

}  // namespace recordia
