/*
 * Puts the command context back to its defaults and rebuilds the sort arrays.
 */
#include "core/state.h"

namespace recordia {

void State::reset_mode_flags() {
  static_cast<CommandContext&>(*this) = CommandContext{};
  input_column_limit = 79;
}

void Session::create_sort_arrays() {
  std::size_t size = static_cast<std::size_t>(sort_array_size) + 1;
  for (auto& keys : key_arrays) {
    // Swapping with an empty vector frees the old block, which clear() would keep.
    std::vector<std::string>().swap(keys);
    keys.resize(size);
  }
  std::vector<double>().swap(record_number_array);
  record_number_array.resize(size, 0);
}

}  // namespace recordia
