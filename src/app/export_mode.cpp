#include "app/export_mode.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "data/csv_records.h"
#include "data/data_file.h"
#include "app/mode_support.h"
#include "platform/atomic_file.h"
#include "platform/jumps.h"

namespace recordia {

namespace {

constexpr std::size_t kOutputChunk = 1 << 20;
constexpr int kNulWarnings = 10;  // records with NUL named one by one; the rest counted

// Where the rows go: a file replaced atomically, or standard output.
class CsvOutput {
 public:
  CsvOutput(FileSystem& fs, const std::optional<std::string>& path) {
    if (path) file_ = std::make_unique<AtomicFile>(fs, *path);
  }
  // Raises BasicError, or returns false when standard output fails (errno tells why).
  bool write(std::string_view bytes) {
    if (file_) {
      file_->write(bytes);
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
  std::unique_ptr<AtomicFile> file_;
};

}  // namespace

int export_mode(FileSystem& fs, const std::vector<std::string>& args,
                const std::string& data_dir) {
  if (args.empty() || args.size() > 2 || mode_data_file_name(args[0]).empty()) {
    mode_message("usage: recordia --export NAME [FILE.csv]");
    return 2;
  }
  const std::string name = mode_data_file_name(args[0]);
  std::optional<std::string> path;
  if (args.size() == 2) path = args[1];
  const std::string where = path ? *path : "standard output";
  if (!record_file_exists(fs, name)) {
    mode_message("no data file " + name);
    return 1;
  }
  if (path && is_file_of_data_file(fs, *path, name)) {
    mode_message(*path + " is a file of data file " + name + "; export to another file");
    return 2;
  }
  // Read only: no lock is taken and nothing of the data file is written, so an export works
  // on a data file that another program has open, and reads it as it stands.
  StandaloneDataFile data(fs, name, data_dir);
  long exported = 0;
  try {
    data.file.load_names_and_count(OpenMode::read_only);
    CsvOutput output(fs, path);
    RecordFile& records = data.file.records;
    records.open_read_only(name);
    const long count = std::min(data.state.record_count(), records.complete_records());
    std::string chunk;
    chunk.reserve(kOutputChunk + 4096);
    append_caption_row(chunk, data.state.field_captions);
    long with_nul = 0;
    auto flush = [&] {
      if (!output.write(chunk)) {
        mode_message("cannot write to " + where + ": " + std::strerror(errno));
        return false;
      }
      chunk.clear();
      return true;
    };
    while (exported < count) {
      std::string_view block = records.records_from(exported + 1);
      if (block.empty()) break;
      long in_block = std::min(static_cast<long>(block.size() / kRecordLength), count - exported);
      for (long i = 0; i < in_block; ++i) {
        std::string_view record = block.substr(static_cast<std::size_t>(i) * kRecordLength, kRecordLength);
        ++exported;
        if (append_record_row(chunk, record) && ++with_nul <= kNulWarnings)
          mode_message("record " + std::to_string(exported) + " holds NUL bytes; exported as blanks");
        if (chunk.size() >= kOutputChunk && !flush()) return 1;
      }
    }
    records.close();
    if (!flush()) return 1;
    output.commit();
    if (with_nul > kNulWarnings)
      mode_message(std::to_string(with_nul - kNulWarnings) +
                   " more records hold NUL bytes; exported as blanks");
  } catch (const BasicError& error) {
    mode_message(name + ": error " + std::to_string(error.number) +
                 (path ? "; " + *path + " is left as it was" : "; export stopped"));
    return 1;
  }
  mode_message("exported " + std::to_string(exported) + (exported == 1 ? " record" : " records") +
               " of " + name + " to " + where);
  return 0;
}

}  // namespace recordia
