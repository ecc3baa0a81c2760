// Sort keys, their order and the sort of a range of the sort arrays, and the load-and-sort
// step of a sort-print run that fills the arrays from the record file.
//
// A sort key is the first n characters of a field (n the sort character count as a whole
// number). Keys compare byte by byte after a-z are folded to A-Z; every other byte compares
// by its unsigned value; when one key begins the other, the shorter sorts first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"

namespace recordia {

// The sort key of a field: its first whole_number(sort_character_count) characters, or the
// whole field when it is no longer.
std::string sort_key(std::string_view field, double sort_character_count);

// Negative, 0 or positive as key a sorts before, with or after key b.
int compare_keys(std::string_view a, std::string_view b);

// Sorts the count entries of keys from index first on, moving the entry of numbers at the
// same index with every key: Shell's diminishing-increment sort with the gaps count / 2,
// count / 4, ..., 1 and exchanges only of keys that are out of order, so the order in which
// equal keys come out is the one these exchanges give. Needs first + count <= both sizes.
// Works in place and allocates nothing.
void shell_sort(std::vector<std::string>& keys, std::vector<double>& numbers, long first,
                long count);

// Reads records first to last (first >= 1, last <= sort array size) into key array k
// (1 to 6) and the record-number array at the indices of their numbers, then sorts that
// range, showing "LOADING FILE..." and "SORTING ARRAY..." at row 12. Loading stops at the end
// of the record file; only the records loaded are sorted. Returns the last index loaded
// (first - 1 when the file holds none of them). Opens and closes the record file; a file
// error raises BasicError with the arrays keeping what was loaded.
//
// Reads: state.current_file_name; state.sort_character_count (the key length).
// CHANGES: state.key_arrays[k - 1] and state.record_number_array (indices first to the last
// loaded); state.working_fields (the last record read).
long load_and_sort(Ui ui, DataFile& data_file, State& state, int k, long first, long last);

}  // namespace recordia
