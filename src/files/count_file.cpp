/*
 * Keeps the next record number as the single item of a .CNT file named after the current data
 * file.
 */
#include "files/count_file.h"

#include "files/sequential_items.h"
#include "shell/console/conversions.h"
#include "shell/console/file_services.h"

namespace recordia {

namespace {
std::string count_file_name(const App& app) { return app.state.current_file_name + ".CNT"; }
}  // namespace

// Gives nothing when the file cannot be read or holds no number first, so callers need another
// source for the count.
std::optional<long> read_count_file(App& app) {
  std::optional<std::string> content = read_file(count_file_name(app));
  if (!content) return std::nullopt;
  ItemReader reader(*content);
  double value;
  if (!reader.number(value)) return std::nullopt;
  return whole_number(value);
}

void write_count_file(App& app) {
  ItemWriter writer;
  writer.whole(app.state.next_record_number);
  writer.end_line();
  write_file_atomically(count_file_name(app), writer.bytes());
}

}  // namespace recordia
