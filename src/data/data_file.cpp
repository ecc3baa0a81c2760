#include "data/data_file.h"

#include <algorithm>

#include "data/count_file.h"
#include "data/field_names.h"
#include "data/history.h"
#include "data/history_step.h"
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
    std::string real;
    if (file.fs.real_path(path, real) != 0) real = path;
    JournalView journal(file.fs, journal_path(real));
    journal.refresh();
    JournalView history(file.fs, history_path(real), JournalView::Source::history);
    history.refresh();
    // The roll-back of a journal never makes the file longer than it is.
    const std::uint64_t length = journal.in_effect()
                                     ? std::min<std::uint64_t>(journal.old_length(), st.size)
                                 : history.in_effect() ? history.old_length()
                                                       : st.size;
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
  const long n = state.next_record_number;
  records.open(state.current_file_name);
  HistoryStep step(*this, "add record " + std::to_string(n));
  // The count file's change is noted first, so that the one sync before the record file
  // grows makes the step's beginning and the count's old content durable together.
  if (History* h = history(); h && h->step_open() && n >= 1) {
    const std::optional<std::string> before =
        read_file(fs, count_file_name(state.current_file_name));
    h->note_file(".CNT", before, count_file_bytes(n + 1), false);
    std::string bytes;
    for (const std::string& f : fields) bytes += field_text(f);
    const std::uint64_t at = static_cast<std::uint64_t>(n - 1) * kRecordLength;
    h->declare_single_write(static_cast<std::uint64_t>(n), bytes,
                            std::max(record_file_length(), at + kRecordLength));
  }
  records.write(n, fields);
  records.close();
  state.next_record_number = n + 1;
  try {
    write_count_file();
  } catch (const BasicError& error) {
    // The record alone is kept (the count is set right at the next open); when even that
    // cannot be made durable, nothing of the add is kept.
    try {
      step.commit();
    } catch (const BasicError&) {
      state.next_record_number = n;
      throw;
    }
    throw CountNotWritten{{error.number}};
  }
  try {
    step.commit();
  } catch (const BasicError&) {
    state.next_record_number = n;
    throw;
  }
}

void DataFile::write_count_file() {
  write_companion(".CNT", count_file_bytes(state.next_record_number), "count set right");
}

History* DataFile::history() {
  if (state.current_file_name.empty()) return nullptr;
  return records.history_of(state.current_file_name);
}

std::uint64_t DataFile::record_file_length() {
  FileStatus st;
  const int rc = fs.status_of(resolve_path(fs, state.current_file_name), st);
  if (rc == -ENOENT) return 0;
  if (rc != 0) raise_errno(-rc);
  return st.size;
}

namespace {

// Rewrites the count file in place: the history holds its old content, so a step cut short
// puts it back. It is not synced: it only repeats what the record file's length says, and an
// open that finds it lost or behind sets it right from the record file (so an add costs the
// history's two syncs and the record file's, no more).
void rewrite_in_place(FileSystem& fs, const std::string& path, const std::string& bytes) {
  FileStatus st;
  const int rc = fs.status_of(path, st, false);
  if (rc != 0 && rc != -ENOENT) raise_errno(-rc);
  if (st.kind != FileKind::missing && st.kind != FileKind::regular) throw BasicError{75};
  const bool made = st.kind == FileKind::missing;
  const int fd = fs.open(path, kOpenReadWrite | kOpenCreate | kOpenNoFollow | kOpenNonBlock);
  if (fd < 0) raise_create_errno(-fd);
  int w = write_all_at(fs, fd, bytes.data(), bytes.size(), 0);
  if (w == 0) w = fs.truncate(fd, bytes.size());
  fs.close(fd);
  if (w == 0 && made) w = fs.sync_folder(folder_of(path));
  if (w != 0) raise_errno(-w);
}

}  // namespace

void DataFile::write_companion(const std::string& extension, const std::string& bytes,
                               const std::string& what) {
  if (state.current_file_name.empty()) throw BasicError{64};
  const std::string dos_name = state.current_file_name + extension;
  History* h = history();
  if (!h) {
    // No record file yet (a data file being made): nothing to take back to.
    write_file_atomically(fs, dos_name, bytes);
    return;
  }
  std::optional<std::string> before;
  const bool noted = h->file_noted(extension, bytes);
  if (noted) {
    before = h->noted_before(extension);
  } else {
    before = read_file(fs, dos_name);
    if (!before) {
      // A companion file made for the first time (a data file being made): there is nothing
      // to take it back to, and it is written whole or not at all.
      write_file_atomically(fs, dos_name, bytes);
      return;
    }
  }
  std::optional<HistoryStep> own;
  if (!h->step_open()) own.emplace(*this, what);
  if (!noted) h->note_file(extension, before, bytes);
  const std::string path = resolve_path(fs, dos_name);
  if (extension == ".CNT") {
    try {
      rewrite_in_place(fs, path, bytes);
    } catch (const BasicError&) {
      // What the failed write left is not known to be on disk: the old content goes back.
      try {
        if (before) rewrite_in_place(fs, path, *before);
      } catch (const BasicError&) {
      }
      throw;
    }
  } else {
    write_file_atomically(fs, dos_name, bytes);
  }
  if (own) own->commit();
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
