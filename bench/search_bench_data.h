// The data of the search benchmark: a record file of fictional cards, in about 1% of which a
// search name stands somewhere in a field, and the same records one per line for the
// standard tools.
#pragma once

#include <string>

namespace recordia::bench {

// Writes folder/NAME (records), folder/NAME.CNT and folder/lines.txt with count records.
// Every field 1 ends with "       1", so that Total Numbers counts the records found.
// Returns the number of records that hold the search name (in any letter case).
long generate_search_data(const std::string& folder, const std::string& file_name, long count,
                          const std::string& search_name);

}  // namespace recordia::bench
