// The date-flag scan: forward from record 1, every record with a due date flag in a field.
#include "search/date_flag_scan.h"

#include "search/date_flags.h"
#include "search/scan_cursor.h"
#include "search/scan_loop.h"

namespace recordia {

long date_flag_find_next(Ui ui, DataFile& data_file, State& state, ScanCursor& cursor) {
  State& s = state;
  RecordFile& file = data_file.records;
  for (;;) {
    if (stop_scan_on_key(ui, data_file)) return kScanStopped;
    const long n = cursor.next_record;
    if (!file.read(n)) return 0;
    cursor.next_record = n + 1;
    s.search_result_flag = true;
    file.fill_working_record(s.working_fields);
    if (has_due_date_flag(s.working_fields, s.today_code)) return n;
  }
}

}  // namespace recordia
