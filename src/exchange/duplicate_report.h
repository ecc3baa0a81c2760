// The duplicate report as text and as CSV, and the lines of its summary.
//
// Text: one block a group: "group 1: duplicate, score 0.93" (or household), then each record
// with its number and its fields (the filled ones, joined by " | "), and under it the record
// it is most like and why. CSV: the header "group,record,score,kind,reason", one row a record
// of a group (score: that of the record's pair; reason: the record it is like and why).
// Texts are UTF-8.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "exchange/duplicate_finder.h"

namespace recordia {

// The fields of a record number (300 bytes, code page 437).
using RecordOf = std::function<std::string(long record)>;

// The filled fields of a record joined by " | ", trailing blanks off, in UTF-8.
std::string record_line(std::string_view record);

// "like record 3: name, street, house number".
std::string member_reason(const GroupMember& member);

// Where a report goes, a group at a time; false stops it (a failed write).
using ReportOutput = std::function<bool(std::string_view piece)>;

// Writes the text form of the groups; false when out stopped it.
bool write_duplicate_report_text(const DuplicateResult& result, const RecordOf& record_of,
                                 const ReportOutput& out);

// Writes the CSV form, header first, lines ended by CR LF; false when out stopped it.
bool write_duplicate_report_csv(const DuplicateResult& result, const ReportOutput& out);

// "2 groups of duplicates (5 records), 1 household (3 records) among 1000 records".
std::string duplicate_summary(const DuplicateResult& result);

}  // namespace recordia
