#include "exchange/record_import.h"

#include <cstring>

#include "data/record_layout.h"
#include "platform/file_services.h"
#include "platform/jumps.h"

namespace recordia {

namespace {
constexpr long kChunkRecords = 4096;  // records appended per write (1.2 MB)
}  // namespace

void append_imported_records(DataFile& data, ImportRecords& reader, bool& left_for_next_open,
                             const std::function<void(long)>& progress,
                             const std::function<void()>& restarted,
                             const std::function<bool(long, std::string_view)>& keep) {
  DataFileState& s = data.state;
  RecordFile& file = data.records;
  const long first = s.next_record_number;
  if (first < 1) throw BasicError{63};
  file.open(s.current_file_name);
  file.begin_batch();
  try {
    std::string chunk;
    chunk.reserve(static_cast<std::size_t>(kChunkRecords) * kRecordLength);
    long next = first;
    long read = 0;  // records read, those left out among them
    auto write_chunk = [&] {
      file.write_records(next, chunk);
      next += static_cast<long>(chunk.size() / kRecordLength);
      chunk.clear();
    };
    for (;;) {
      const ImportRecords::Next got = reader.next(chunk);
      if (got == ImportRecords::Next::end) {
        if (reader.input_error() != 0)
          throw ImportFileFault{std::string("cannot read it: ") +
                                std::strerror(reader.input_error())};
        if (reader.file_changed()) throw ImportedFileChanged{};
        break;
      }
      if (got == ImportRecords::Next::error) throw ImportFileFault{reader.error()};
      if (got == ImportRecords::Next::restart) {
        chunk.clear();
        if (next != first) file.take_back_changes();
        file.begin_batch();
        next = first;
        read = 0;
        if (restarted) restarted();
        continue;
      }
      ++read;
      if (keep && !keep(read, std::string_view(chunk).substr(chunk.size() - kRecordLength)))
        chunk.resize(chunk.size() - kRecordLength);
      if (chunk.size() >= static_cast<std::size_t>(kChunkRecords) * kRecordLength) {
        write_chunk();
        if (progress) progress(next - first);
      }
    }
    write_chunk();
    // The records reach the disk before the count file that takes them in does; the change
    // is complete once the count is written too.
    file.sync();
    s.next_record_number = next;
    data.write_count_file();
    file.commit_changes();
  } catch (...) {
    s.next_record_number = first;
    try {
      file.take_back_changes();
    } catch (const BasicError&) {
      // The error being reported is the first one; the journal stays for the next open.
      left_for_next_open = true;
    }
    file.close();
    throw;
  }
  file.close();
}

std::vector<std::string> absent_files(FileSystem& fs, const std::string& name) {
  std::vector<std::string> absent;
  for (const char* extension : {"", ".DAT", ".FLD", ".CNT"}) {
    FileStatus st;
    if (fs.status_of(resolve_path(fs, name + extension), st) != 0)
      absent.push_back(name + extension);
  }
  return absent;
}

void remove_new_data_file(FileSystem& fs, const std::string& name,
                          const std::vector<std::string>& absent) {
  for (auto it = absent.rbegin(); it != absent.rend(); ++it) {
    const std::string path = resolve_path(fs, *it);
    FileStatus st;
    if (fs.status_of(path, st) != 0 || st.kind != FileKind::regular) continue;
    if (*it == name && st.size != 0) continue;
    fs.remove(path);
  }
}

}  // namespace recordia
