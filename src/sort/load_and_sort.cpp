#include "sort/load_and_sort.h"

#include <utility>

#include "core/colours.h"
#include "platform/conversions.h"

namespace recordia {

namespace {

unsigned char fold(char ch) {
  // As unsigned values, bytes above 127 sort after the ASCII characters instead of before them.
  const auto byte = static_cast<unsigned char>(ch);
  return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - ('a' - 'A')) : byte;
}

}  // namespace

std::string sort_key(std::string_view field, double sort_character_count) {
  const long n = whole_number(sort_character_count);
  // A count of 0 or less gives empty keys, which all compare equal and leave the records in file
  // order.
  if (n <= 0) return std::string();
  return std::string(field.substr(0, static_cast<std::size_t>(n)));
}

int compare_keys(std::string_view a, std::string_view b) {
  const std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < common; ++i) {
    const unsigned char x = fold(a[i]);
    const unsigned char y = fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // When one key is the beginning of the other, the shorter sorts first: "AB" before "abc".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

void shell_sort(std::vector<std::string>& keys, std::vector<double>& numbers, long first,
                long count) {
  const auto at = [first](long position) { return static_cast<std::size_t>(first + position); };
  // The gap halves down to 1: a count of 10 gives 5, 2, 1. A count below 2 does nothing.
  for (long gap = count / 2; gap > 0; gap /= 2) {
    for (long i = 0; i <= count - gap - 1; ++i) {
      long j = i;
      while (compare_keys(keys[at(j)], keys[at(j + gap)]) > 0) {
        std::swap(keys[at(j)], keys[at(j + gap)]);
        std::swap(numbers[at(j)], numbers[at(j + gap)]);
        // Stops before j would fall below the start of the range.
        if (j - gap < 0) break;
        j -= gap;
      }
    }
  }
}

long load_and_sort(Ui ui, DataFile& data_file, State& state, int k, long first, long last) {
  State& s = state;
  Console& con = ui.console;
  std::vector<std::string>& keys = s.key_arrays[static_cast<std::size_t>(k - 1)];

  data_file.records.open(s.current_file_name);
  con.clear_screen();
  con.write_at(12, 34, "LOADING FILE...");
  long loaded = first - 1;
  for (long r = first; r <= last; ++r) {
    if (!data_file.records.read(r)) break;
    data_file.records.fill_working_record(s.working_fields);
    keys[static_cast<std::size_t>(r)] = sort_key(s.working_field(k), s.sort_character_count);
    s.record_number_array[static_cast<std::size_t>(r)] =
        static_cast<double>(data_file.records.record_just_read());
    loaded = r;
  }
  data_file.records.close();

  blank(ui, 12, 1, 79);
  con.write_repeated(12, 33, 0xDB, 16);
  con.delay(0.2);
  blank(ui, 12, 33, 16);
  con.write_at(12, 33, "SORTING ARRAY...");
  shell_sort(keys, s.record_number_array, first, loaded - first + 1);
  return loaded;
}

}  // namespace recordia
