// The three special commands typed as whole search names: "*CONVERT TO UPPERCASE*" upper-cases
// the file, "*ACCOUNT=RN*" puts each record's number at the left of its field 1, and
// "*ROTATE2-5*" moves an ATTN: line from field 5 to field 2. Each is applied to one record at a
// time as the in-string scan reads it.
#pragma once

#include <string_view>

#include "core/app.h"
#include "search/matching.h"

namespace recordia {

inline constexpr std::string_view kUppercaseCommand = "*CONVERT TO UPPERCASE*";
inline constexpr std::string_view kAccountCommand = "*ACCOUNT=RN*";
inline constexpr std::string_view kRotateCommand = "*ROTATE2-5*";

// Field 1 of the account command for record number n: the digits of n, 8 blanks, then the
// field without its leading and trailing blanks (not yet cut to 50).
std::string account_field_1(long record_number, std::string_view field_1);

// The rotate command on six fields: when field 5 holds "ATTN:" (these capitals), fields 2 to
// 5 become the old fields 5, 2, 3 and 4; otherwise the fields stay as they are.
RecordFields rotate_attn_line(const RecordFields& fields);

// Each step changes the working record as its command says and writes the record back
// under the found record number (with the record file open). Raises BasicError.
//
// Reads: state.found_record_number; state.working_fields.
// CHANGES: state.working_fields (field 1 for the account step, fields 2 to 5 for the rotate
// step).
void apply_account_step(DataFile& data_file, State& state);
void apply_rotate_step(DataFile& data_file, State& state);
// Writes the record back with its six fields upper-cased; the working record keeps its letters.
// Reads: state.found_record_number; state.working_fields.
void apply_uppercase_step(DataFile& data_file, State& state);

}  // namespace recordia
