#include "data/data_file.h"

#include "data/count_file.h"
#include "data/field_names.h"
#include "data/journal_view.h"
#include "data/record_journal.h"
#include "data/setup_file.h"
#include "platform/file_services.h"
#include "platform/jumps.h"

namespace recordia {

namespace {

// The number of complete records of the record file, which is created when absent (read-write)
// or counted as none (read-only). Read-only, a journal found is not rolled back: the records
// are counted as the roll-back of the read-write open leaves them, up to the journal's old
// length.
long count_complete_records(DataFile& file, OpenMode mode) {
  if (mode == OpenMode::read_only) {
    FileStatus st;
    const std::string path = resolve_path(file.fs, file.state.current_file_name);
    if (int rc = file.fs.status_of(path, st)) {
      if (rc == -ENOENT) return 0;
      raise_errno(-rc);
    }
    if (st.kind != FileKind::regular) throw BasicError{75};  // never read as no records
    JournalView journal(file.fs, journal_path(path));
    journal.refresh();
    const std::uint64_t length = journal.in_effect() ? journal.old_length() : st.size;
    return static_cast<long>(length / kRecordLength);
  }
  file.records.open(file.state.current_file_name);
  const long complete = file.records.complete_records();
  file.records.close();
  return complete;
}

}  // namespace

void DataFile::load(OpenMode mode, const std::function<void()>& before_counting) {
  if (state.current_file_name.empty()) throw BasicError{64};
  load_settings(*this, mode);
  load_names_and_count(mode, before_counting);
}

void DataFile::load_names_and_count(OpenMode mode, const std::function<void()>& before_counting) {
  if (state.current_file_name.empty()) throw BasicError{64};
  read_field_name_file(*this, mode);
  const std::optional<long> stored = read_count_file(*this);
  const bool counted_afresh = !stored || *stored < 1;
  if (counted_afresh) {
    close_all_files();
    if (before_counting) before_counting();
    // Until the count is known the data file has no next record number: when the record
    // file cannot be read, an append is refused (bad record number) instead of landing at a
    // number left from the previous data file.
    state.next_record_number = 0;
  }
  const long complete = count_complete_records(*this, mode);
  const bool agrees = !counted_afresh && *stored == complete + 1;
  state.next_record_number = complete + 1;
  if (!agrees && mode == OpenMode::read_write) write_count_file();
}

void DataFile::append_record(const RecordFields& fields) {
  if (state.current_file_name.empty()) throw BasicError{64};
  records.open(state.current_file_name);
  records.write(state.next_record_number, fields);
  records.close();
  state.next_record_number += 1;
  try {
    write_count_file();
  } catch (const BasicError& error) {
    throw CountNotWritten{{error.number}};
  }
}

void DataFile::write_count_file() {
  write_file_atomically(fs, count_file_name(state.current_file_name),
                        count_file_bytes(state.next_record_number));
}

std::optional<DataFileError> error_of(const std::function<void()>& operation) {
  try {
    operation();
    return std::nullopt;
  } catch (const BasicError& error) {
    return DataFileError{error.number, "error " + std::to_string(error.number)};
  }
}

}  // namespace recordia
