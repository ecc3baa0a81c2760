/*
 * Names, builds and reads the small file that keeps a data file's next record number. Building
 * only returns the bytes; storing them is up to the caller.
 */
#include "data/count_file.h"

#include "data/sequential_items.h"
#include "platform/conversions.h"
#include "platform/file_services.h"

namespace recordia {

std::string count_file_name(std::string_view name) { return std::string(name) + ".CNT"; }

std::string count_file_bytes(long n) {
  ItemWriter writer;
  writer.whole(n);
  writer.end_line();
  return writer.bytes();
}

std::optional<long> read_count_file(DataFile& file) {
  std::optional<std::string> content =
      read_file(file.fs, count_file_name(file.state.current_file_name));
  if (!content) return std::nullopt;
  ItemReader reader(*content);
  double value;
  // A missing file and one without a number give the same empty result, so callers cannot tell
  // them apart.
  if (!reader.number(value)) return std::nullopt;
  return whole_number(value);
}

}  // namespace recordia
