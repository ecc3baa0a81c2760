// Search-and-replace: the input SEARCH~REPLACE (asked for on the record screen) and
// SEARCH~~REPLACE (every record, without asking). Letter case matters when replacing, unlike
// when finding.
#pragma once

#include <string>
#include <string_view>

#include "core/app.h"
#include "search/matching.h"

namespace recordia {

// Every occurrence of the search part in the field replaced by the replace part, found from
// left to right without overlapping, in the field as it was. An empty search part, or one
// longer than the field, leaves the field unchanged. The result may be longer or shorter
// than the field; storing it cuts or pads it to 50.
std::string replace_in_field(std::string_view field, std::string_view search_part,
                             std::string_view replace_part);

// The replace step applied to six fields.
RecordFields replace_in_fields(const RecordFields& fields, std::string_view search_part,
                               std::string_view replace_part);

// The replace step on the working record with the search and replace parts of the state:
// the working fields get the results and the record is written back under the found record
// number (with the record file open), whether or not anything changed; a record written with
// other bytes than it had is counted. Raises BasicError.
//
// Reads: state.search_part, state.replace_part, state.found_record_number.
// CHANGES: state.working_fields; state.records_changed_by_replace (one more when it changed).
void apply_replace_step(DataFile& data_file, State& state);

}  // namespace recordia
