// What a data file holds in memory while it is open: its name, its record count, every item of
// its setup file and its field names, each under the name the program's screens use. The program's
// State is made of this and of what lives for the session or for one command; the data-file
// library reads and writes only this part.
#pragma once

#include <array>
#include <string>

#include "data/record_layout.h"

namespace recordia {

struct ColourPair {
  int foreground = 7;
  int background = 0;
};

struct DataFileState {
  // --- File and record count ---
  std::string current_file_name;  // upper case, optional drive and directory, no extension
  long next_record_number = 0;    // record count + 1; 0 until a data file is loaded
  long record_count() const { return next_record_number - 1; }

  // --- Setup file: screen colours ---
  ColourPair normal_colours{7, 0};
  ColourPair highlight_colours{15, 0};
  ColourPair frame_colours{15, 0};
  int colour_scheme_number = 0;

  // --- Setup file: record-entry options ---
  double auto_record_number_flag = 0;
  double auto_date_flag = 0;
  double field_1_limit_flag = 0;

  // --- Field-name file, and the captions and title of its preset ---
  double field_name_preset_number = 0;
  std::array<std::string, kFieldCount> user_field_names;
  std::array<std::string, kFieldCount> field_captions;  // a blank and 8 characters each
  std::string preset_title;

  // --- Setup file: company lines and special label setup ---
  std::string company_line_1, company_line_2, company_line_3;
  std::string lines_to_print;
  std::string lines_to_skip;
  double special_label_length = 0;
  std::string colour_printing_flag;
  std::string return_address_colour;
  int return_address_colour_code = 0;  // computed from return_address_colour
  // line colour / type / tab 1 to 6 are index 0 to 5.
  std::array<double, kFieldCount> line_colour{};
  std::array<std::string, kFieldCount> line_type;
  std::array<std::string, kFieldCount> line_tab;
  std::array<std::string, 4> reserved_setup_texts;
  std::array<double, 4> reserved_setup_numbers{};
};

}  // namespace recordia
