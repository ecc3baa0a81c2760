// What lives for the whole run of the program, whatever data file is open: the working record,
// the line input and editor, the sort settings and arrays, the printer's sheet state, the
// constants made at start-up, and the few choices the main-menu entry keeps.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/record_layout.h"

namespace recordia {

struct Session {
  // --- Record state ---
  long displayed_record_number = 0;
  // working field 1 to 6 are working_fields[0] to working_fields[5].
  RecordFields working_fields;
  bool search_result_flag = false;

  std::string& working_field(int k) { return working_fields[static_cast<std::size_t>(k - 1)]; }
  const std::string& working_field(int k) const {
    return working_fields[static_cast<std::size_t>(k - 1)];
  }

  // --- Sort state ---
  double sort_character_count = 5;
  long sort_array_size = 10000;
  std::vector<double> record_number_array;                       // indices 0 to sort_array_size
  std::array<std::vector<std::string>, kFieldCount> key_arrays;  // key array k is index k-1

  // --- Constants made at start-up ---
  std::string today_code;    // YYMMDD
  std::string version_text;  // the program's version, set at start-up
  std::string single_rule;   // 79 x 196
  std::string dashed_rule;   // 79 hyphens
  std::string name_box_top;  // 218, 6 x 196, 191
  int label_border_character = 205;

  // --- Line input ---
  double input_column_limit = 79;  // the line editor's; the line input is handed its own

  // --- Line editor (lives from one edit to the next) ---
  bool insert_mode = false;
  // Go-back requests of the screen rows 5, 6, 7, 8 and 10.
  std::array<bool, 11> go_back_request{};

  // --- Printer sheet state ---
  bool ra_sheet_started_flag = false;
  int ra_labels_on_sheet = 0;
  int inserts_on_page = 0;

  // --- Label setup summary: the colour and type names it showed last, per label line ---
  std::array<std::string, kFieldCount> summary_colour_names;
  std::array<std::string, kFieldCount> summary_type_names;

  // --- Values the main-menu entry does not reset ---
  std::string second_search_name, third_search_name, fourth_search_name;
  bool replace_mode_flag = false;  // the last search text held a tilde
  int left_string_field = 0;

  // Discards the seven sort arrays and creates them again empty with indices 0 to size.
  void create_sort_arrays();
};

}  // namespace recordia
