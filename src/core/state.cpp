#include "core/state.h"

namespace recordia {

void State::reset_mode_flags() {
  search_name.clear();
  search_part.clear();
  replace_part.clear();
  replace_verify_flag = 0;
  uppercase_command_flag.clear();
  account_command_flag = 0;
  rotate_command_flag = 0;
  found_record_number = 0;
  backward_search_flag = 0;
  backward_search_position = 0;
  left_string_search_flag = 0;
  exact_record_mode_flag = 0;
  requested_record_number = 0;
  date_flag_search_flag = 0;
  field_1_total = 0;
  found_record_action = FoundRecordAction::scan_edit;
  ra_label_type = 0;
  sort_print_mode = 0;
  listing_style = 0;
  listing_line_count = 0;
  add_mode_flag = 0;
  record_added_flag = 0;
  print_after_edit_flag = 0;
  escape_to_record_flag = 0;
  input_column_limit = 79;
}

void State::create_sort_arrays() {
  std::size_t size = static_cast<std::size_t>(sort_array_size) + 1;
  for (auto& keys : key_arrays) {
    std::vector<std::string>().swap(keys);
    keys.resize(size);
  }
  std::vector<double>().swap(record_number_array);
  record_number_array.resize(size, 0);
}

}  // namespace recordia
