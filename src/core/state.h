// The global state of the system: the open data file's part (DataFileState: name, count,
// settings, field names), the working record, the sort arrays and the per-command mode flags,
// with the names of the system's vocabulary. One State per running program; nothing else
// holds global values.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/data_file_state.h"
#include "data/record_layout.h"

namespace recordia {

struct State : DataFileState {
  // --- Record state ---
  long displayed_record_number = 0;
  // working field 1 to 6 are working_fields[0] to working_fields[5].
  RecordFields working_fields;
  int search_result_flag = 0;

  std::string& working_field(int k) { return working_fields[static_cast<std::size_t>(k - 1)]; }
  const std::string& working_field(int k) const {
    return working_fields[static_cast<std::size_t>(k - 1)];
  }
  // The number shown after "Record No:" on the record screen: the displayed record number in
  // display mode; in add mode N before the first save and N - 1 after it.
  long shown_record_number() const {
    if (add_mode_flag == 1) return record_added_flag == 1 ? next_record_number - 1 : next_record_number;
    return displayed_record_number;
  }

  // --- Sort state ---
  double sort_character_count = 5;
  long sort_array_size = 10000;
  std::vector<double> record_number_array;                     // indices 0 to sort_array_size
  std::array<std::vector<std::string>, kFieldCount> key_arrays;  // key array k is index k-1

  // --- Constants made at start-up ---
  std::string today_code;  // YYMMDD
  std::string version_text;  // the program's version, set at start-up
  std::string single_rule;   // 79 x 196
  std::string dashed_rule;   // 79 hyphens
  std::string name_box_top;  // 218, 6 x 196, 191
  int label_border_character = 205;

  // --- Line input ---
  std::string input_text;
  double input_column_limit = 79;  // the line editor's; the line input is handed its own
  int escape_to_record_flag = 0;

  // --- Line editor (lives from one edit to the next) ---
  bool insert_mode = false;
  // Go-back requests of the screen rows 5, 6, 7, 8 and 10.
  std::array<bool, 11> go_back_request{};

  // --- Printer sheet state ---
  int ra_sheet_started_flag = 0;
  int ra_labels_on_sheet = 0;
  int inserts_on_page = 0;

  // --- Label setup summary: the colour and type names it showed last, per label line ---
  std::array<std::string, kFieldCount> summary_colour_names;
  std::array<std::string, kFieldCount> summary_type_names;

  // --- Mode flags: reset by every main-menu entry (reset_mode_flags) ---
  std::string search_name;
  std::string search_part, replace_part;
  int replace_verify_flag = 0;
  std::string uppercase_command_flag;  // "Y" or empty
  int account_command_flag = 0;
  int rotate_command_flag = 0;
  long found_record_number = 0;
  int backward_search_flag = 0;
  long backward_search_position = 0;
  int left_string_search_flag = 0;
  int exact_record_mode_flag = 0;
  double requested_record_number = 0;
  int date_flag_search_flag = 0;
  float field_1_total = 0;
  int total_action_flag = 0;
  int labels_6_action_flag = 0;
  int labels_8_action_flag = 0;
  int inserts_action_flag = 0;
  int small_blank_ra_action_flag = 0;
  int large_bordered_ra_action_flag = 0;
  int large_blank_ra_action_flag = 0;
  int special_labels_action_flag = 0;
  int ra_label_type = 0;
  int sort_print_mode = 0;
  int listing_style = 0;
  int listing_line_count = 0;
  int add_mode_flag = 0;
  int record_added_flag = 0;
  int print_after_edit_flag = 0;

  // --- Values the main-menu entry does not reset ---
  int return_to_search_menu_flag = 0;
  std::string second_search_name, third_search_name, fourth_search_name;
  std::string replace_mode_flag;  // "Y" or "N"
  int left_string_field = 0;

  // Sets every mode flag to 0 or empty and the input column limit to 79.
  void reset_mode_flags();
  // Clears the eight found-record action flags.
  void clear_action_flags();
  // Discards the seven sort arrays and creates them again empty with indices 0 to size.
  void create_sort_arrays();
};

}  // namespace recordia
