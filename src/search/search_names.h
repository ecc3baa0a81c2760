// The start of an in-string search: reading the search names at the prompts under the
// all-fields menu, working out from the first input whether it is an ordinary search, a
// search-and-replace or a special command, and the status line shown while the scan runs.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/app.h"

namespace recordia {

// Sets the search name, the replace values and the command flags from the first input:
// "*ACCOUNT=RN*" and "*ROTATE2-5*" typed exactly are taken as they are; a "~" starts a
// replace (verified, or unverified when "~~" occurs anywhere); otherwise the input
// upper-cased is the search name. The command names are then recognised in any letter case,
// and a single blank becomes the empty-record search (all four names 49 blanks).
void interpret_first_input(State& state, std::string_view line);

// The four search names of the in-string scan, first to fourth.
std::array<std::string, 4> search_names(const State& state);

// True when the search is the empty-record search.
bool is_empty_record_search(const State& state);

// True when the search rewrites records without asking: an unverified replace or one of the
// special commands (not the empty-record search, which only reads). A safety copy of the data
// file is due before such a search writes its first record.
bool is_whole_file_command(const State& state);

// The prompts on rows 17 and 19: the first input, then the second, third and fourth names
// as long as each is given. Returns true when they are read; false after Esc at a prompt (the
// search ends at the main-menu entry), the names read before it kept.
//
// CHANGES: what interpret_first_input changes (search_name, search_part, replace_part,
// replace_mode_flag, replace_verify_flag and the command flags); state.second_search_name,
// state.third_search_name, state.fourth_search_name (cleared first, then those given).
bool read_search_names(Ui ui, State& state);

// Writes the status line on row 19 for the search about to run, the search names blinking.
//
// Reads: state.search_name and second to fourth_search_name.
void show_search_status(Ui ui, const State& state);

}  // namespace recordia
