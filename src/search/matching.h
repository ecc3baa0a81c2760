// The matching rules of the scans: a search name inside an upper-cased field (in-string
// scan), at the left of a field (left-string scan), the empty-record test, and the search of a
// run of whole records for a text that lies inside one field, which lets a scan skip the
// records that cannot match without examining them one by one.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "data/record_layout.h"

namespace recordia {

// The text that every name of an empty-record search becomes: 49 blanks.
inline const std::string kEmptyRecordMarker(49, ' ');

// True when the name occurs in the upper-cased field. An empty name matches every field; a
// name longer than 50 characters matches none.
bool field_holds_name(std::string_view upper_field, std::string_view name);

// True when some field holds the name.
bool some_field_holds_name(const RecordFields& upper_fields, std::string_view name);

// The in-string test: every name given (the first always, the others when not empty) is held
// by at least one field. The fields are already upper-cased.
bool record_holds_names(const RecordFields& upper_fields, const std::array<std::string, 4>& names);

// The left-string test of one field: the upper-cased field begins with the name. An empty
// name finds every field; a name longer than 50 characters none.
bool field_begins_with(std::string_view upper_field, std::string_view name);

// The left-string test of a record: field k (1 to 6) begins with the name, or, with field 0,
// any field does.
bool record_begins_with(const RecordFields& upper_fields, int field, std::string_view name);

// The empty-record test: each of the six fields holds a run of 49 blanks.
bool is_empty_record(const RecordFields& fields);

// The six fields upper-cased with the system's rule.
RecordFields upper_case_fields(const RecordFields& fields);

// Upper-cases n bytes with the system's rule (the same as upper_case), from in to out. The
// two may be the same buffer.
void upper_case_bytes(const char* in, char* out, std::size_t n);

// In a run of whole 300-byte records, the offset of the first occurrence of the needle at or
// after from that lies inside one 50-byte field; npos when there is none. An empty needle or
// one longer than a field is never found.
std::size_t find_inside_field(std::string_view records, std::string_view needle,
                              std::size_t from = 0);

// The same with letter case ignored: the first occurrence of the upper-case needle in the
// records as upper-cased with the system's rule, without upper-casing them first. A needle
// that is not its own upper case is never found. Runs the widest vector loop the processor
// has (folded_search.h).
std::size_t find_inside_field_folded(std::string_view records, std::string_view upper_needle,
                                     std::size_t from = 0);

}  // namespace recordia
