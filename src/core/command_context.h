// What one command works with: the search texts, the replace and command flags, the record
// screen's mode. It is made afresh at every main-menu entry, so nothing of one command's
// choices leaks into the next.
#pragma once

#include <string>

namespace recordia {

struct CommandContext {
  std::string search_name;
  std::string search_part, replace_part;
  bool replace_verify_flag = false;
  long records_changed_by_replace = 0;  // records a replacement without asking changed
  bool uppercase_command_flag = false;
  bool account_command_flag = false;
  bool rotate_command_flag = false;
  long found_record_number = 0;
  bool backward_search_flag = false;
  long backward_search_position = 0;
  long requested_record_number = 0;  // the exact record, or the one paged to (0: none)
  float field_1_total = 0;
  int ra_label_type = 0;  // the header a special label gets: 0 none, 1 small, 2 large, 3 blank
  int listing_line_count = 0;
  bool add_mode_flag = false;
  bool record_added_flag = false;
  bool print_after_edit_flag = false;
};

}  // namespace recordia
