// The left-string scan: forward from record 1, one search name at the very left of one field
// or of any field. It has no stop test between records (a print run stops after a record).
#include "search/left_string_scan.h"

#include "search/matching.h"
#include "search/scan_cursor.h"

namespace recordia {

long left_string_find_next(DataFile& data_file, State& state, ScanCursor& cursor) {
  State& s = state;
  RecordFile& file = data_file.records;
  for (;;) {
    const long n = cursor.next_record;
    if (!file.read(n)) return 0;
    cursor.next_record = n + 1;
    s.search_result_flag = true;
    file.fill_working_record(s.working_fields);
    if (record_begins_with(upper_case_fields(s.working_fields), s.left_string_field, s.search_name))
      return n;
  }
}

}  // namespace recordia
