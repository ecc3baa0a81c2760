// The in-string scan: every record, forward from record 1 or backward from the last, tested
// for up to four search names anywhere in its fields; the same passes carry the special
// commands, the unverified replacement, the empty-record search and the exact-record read.
#include "search/in_string_scan.h"

#include "platform/conversions.h"
#include "search/bulk_commands.h"
#include "search/matching.h"
#include "search/replace.h"
#include "search/scan_cursor.h"
#include "search/scan_loop.h"
#include "search/search_names.h"

namespace recordia {

namespace {

bool unverified_replace(const State& s) { return s.replace_mode_flag && !s.replace_verify_flag; }

bool writes_every_record(const State& s) {
  return s.account_command_flag || s.rotate_command_flag || s.uppercase_command_flag;
}

// The record in the working record, just read as the found record number: applies the
// commands and the unverified replacement, and tells whether it is found.
bool examine_record(DataFile& data_file, State& state) {
  State& s = state;
  if (is_empty_record_search(s)) return is_empty_record(s.working_fields);
  if (s.account_command_flag) {
    apply_account_step(data_file, state);
    return false;
  }
  if (s.rotate_command_flag) {
    apply_rotate_step(data_file, state);
    return false;
  }
  if (s.uppercase_command_flag) apply_uppercase_step(data_file, state);
  if (unverified_replace(s)) {
    apply_replace_step(data_file, state);
    return false;
  }
  return record_holds_names(upper_case_fields(s.working_fields), search_names(s));
}

}  // namespace

void prepare_in_string_scan(const State& s, ScanCursor& cursor) {
  cursor.use_finder = false;
  if (is_empty_record_search(s) || writes_every_record(s)) return;
  if (unverified_replace(s)) {
    // Only records holding the search part, in its exact letters, inside a field change;
    // writing back the others would store the bytes they already hold.
    cursor.finder.reset(s.search_part, false);
    cursor.use_finder = true;
  } else if (!s.search_name.empty()) {
    // A found record holds the first search name inside a field, whatever else it needs.
    cursor.finder.reset(s.search_name, true);
    cursor.use_finder = true;
  }
}

long in_string_find_next(Ui ui, DataFile& data_file, State& state, ScanCursor& cursor) {
  State& s = state;
  RecordFile& file = data_file.records;
  for (;;) {
    // Every pass looks at the keyboard first, the read of an exact record included: a key
    // waiting there (one typed ahead while the record screen paged) ends the search.
    if (stop_scan_on_key(ui, data_file)) return kScanStopped;
    if (s.requested_record_number > 0) {
      // The exact record is shown without any test.
      const long n = s.requested_record_number;
      if (!file.read(n)) return 0;
      file.fill_working_record(s.working_fields);
      return n;
    }
    const bool backward = s.backward_search_flag;
    long n;
    if (backward) {
      if (s.backward_search_position < 1) return 0;
      n = s.backward_search_position;
      if (cursor.use_finder) {
        n = cursor.finder.previous_candidate(file, n,
                                             [&] { return stop_scan_on_key(ui, data_file); });
        if (n == CandidateFinder::kStopped) return kScanStopped;
        // No record before holds the first name: the scan has passed record 1.
        s.backward_search_position = n;
        if (n < 1) return 0;
      }
    } else {
      n = cursor.next_record;
      if (cursor.use_finder) {
        n = cursor.finder.next_candidate(file, n, [&] { return stop_scan_on_key(ui, data_file); });
        if (n == CandidateFinder::kStopped) return kScanStopped;
      }
    }
    if (!file.read(n)) return 0;
    s.found_record_number = n;
    if (!backward) cursor.next_record = n + 1;
    s.search_result_flag = true;
    file.fill_working_record(s.working_fields);
    if (examine_record(data_file, state)) return n;
    if (backward) --s.backward_search_position;
  }
}

}  // namespace recordia
