#include "app/import_mode.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <optional>

#include "data/count_file.h"
#include "data/csv_records.h"
#include "data/data_file.h"
#include "data/data_file_lock.h"
#include "data/field_names.h"
#include "app/mode_support.h"
#include "data/setup_file.h"
#include "data/vcard_reader.h"
#include "platform/file_services.h"
#include "platform/jumps.h"
#include "platform/mapped_file.h"

namespace recordia {

namespace {

constexpr long kChunkRecords = 4096;  // records appended per write (1.2 MB)
constexpr int kMail2 = 2;             // the field-name sub-set of contacts

using FieldNames = std::array<std::string, kFieldCount>;

// The caption sets that make a CSV first row a header.
std::vector<HeaderCaptions> header_candidates(const FieldNames& user_names) {
  std::vector<HeaderCaptions> headers;
  for (int k = 1; k <= 9; ++k) headers.push_back({k, subset_captions(k, user_names)});
  headers.push_back({6, user_names});
  return headers;
}

// The records of the file, CSV or vCard, behind one face.
class ImportReader {
 public:
  ImportReader(std::string_view text, bool vcard, const FieldNames& user_names) {
    if (vcard)
      vcard_.emplace(text);
    else
      csv_.emplace(text, header_candidates(user_names));
  }
  enum class Next { record, end, error };
  // Appends the next record to out.
  Next next(std::string& out) { return vcard_ ? as_next(vcard_->next(out)) : as_next(csv_->next(out)); }
  // The sub-set a new data file takes: MAIL-2 for contacts, a CSV header's, else none (0).
  int preset() const { return vcard_ ? kMail2 : csv_->header_subset(); }
  std::string error() const {
    return vcard_ ? vcard_->error().message() : csv_->error().message();
  }
  std::vector<std::string> notices() const {
    std::vector<std::string> out;
    if (vcard_)
      for (const VcardNotice& n : vcard_->notices()) out.push_back(n.message());
    return out;
  }

 private:
  template <class Reader>
  static Next as_next(Reader got) {
    if (got == Reader::record) return Next::record;
    return got == Reader::end ? Next::end : Next::error;
  }
  std::optional<CsvRecordReader> csv_;
  std::optional<VcardReader> vcard_;
};

// What a first reading of the whole file found, before anything is written.
struct Survey {
  long records = 0;
  int preset = 0;
  std::optional<std::string> error;
  std::vector<std::string> notices;
};

Survey survey_file(std::string_view text, bool vcard, const FieldNames& user_names) {
  ImportReader reader(text, vcard, user_names);
  Survey survey;
  survey.preset = reader.preset();
  std::string record;
  for (;;) {
    record.clear();
    ImportReader::Next next = reader.next(record);
    if (next == ImportReader::Next::end) break;
    if (next == ImportReader::Next::error) {
      survey.error = reader.error();
      break;
    }
    ++survey.records;
  }
  survey.notices = reader.notices();
  return survey;
}

// Appends every record of the file at next_record_number in large writes, makes them reach
// the disk and rewrites the count file. On any failure the record file is cut back to its
// old length, next_record_number is left as it was, and the BasicError goes on.
void append_records(DataFile& data, std::string_view text, bool vcard) {
  DataFileState& s = data.state;
  RecordFile& file = data.records;
  const long first = s.next_record_number;
  if (first < 1) throw BasicError{63};
  file.open(s.current_file_name);
  const long long old_length = file.length();
  try {
    ImportReader reader(text, vcard, s.user_field_names);
    std::string chunk;
    chunk.reserve(static_cast<std::size_t>(kChunkRecords) * kRecordLength);
    long next = first;
    auto write_chunk = [&] {
      file.write_records(next, chunk);
      next += static_cast<long>(chunk.size() / kRecordLength);
      chunk.clear();
    };
    for (;;) {
      ImportReader::Next got = reader.next(chunk);
      if (got == ImportReader::Next::end) break;
      // The file was read in full before; a fault now means memory is not what it was.
      if (got == ImportReader::Next::error) throw BasicError{51};
      if (chunk.size() >= static_cast<std::size_t>(kChunkRecords) * kRecordLength) write_chunk();
    }
    write_chunk();
    // The records reach the disk before the count file that takes them in does.
    file.sync();
    s.next_record_number = next;
    data.write_count_file();
  } catch (const BasicError&) {
    s.next_record_number = first;
    try {
      file.cut_to(old_length);
    } catch (const BasicError&) {
      // The error being reported is the first one.
    }
    file.close();
    throw;
  }
  file.close();
}

// The files of data file `name` (the record file first) that do not exist yet.
std::vector<std::string> absent_files(FileSystem& fs, const std::string& name) {
  std::vector<std::string> absent;
  for (const char* extension : {"", ".DAT", ".FLD", ".CNT"}) {
    FileStatus st;
    if (fs.status_of(resolve_path(fs, name + extension), st) != 0)
      absent.push_back(name + extension);
  }
  return absent;
}

// Takes back a new data file `name` that an import made and could not fill: removes the
// files of `absent` (absent_files before it was made), the companion files first and the
// record file, on which the caller holds the lock, last and only when it is empty, so no
// record can go with it. Failures are passed over: the error being reported is the first.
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

std::string records_text(long count) {
  return std::to_string(count) + (count == 1 ? " record" : " records");
}

}  // namespace

int import_mode(FileSystem& fs, const std::vector<std::string>& args,
                const std::string& data_dir) {
  if (args.size() != 2 || mode_data_file_name(args[0]).empty() || args[1].empty()) {
    mode_message("usage: recordia --import NAME FILE");
    return 2;
  }
  const std::string name = mode_data_file_name(args[0]);
  const std::string& path = args[1];
  if (is_file_of_data_file(fs, path, name)) {
    mode_message(path + " is a file of data file " + name + "; nothing imported");
    return 2;
  }
  int read_error = 0;
  MappedFile file;
  if (!file.open(path, &read_error)) {
    mode_message("cannot read " + path + ": " + std::strerror(read_error));
    return 1;
  }
  const std::string_view text = file.bytes();
  const bool vcard = looks_like_vcard(text);
  StandaloneDataFile data(fs, name, data_dir);
  const bool is_new = !record_file_exists(fs, name);
  auto refuse = [&](const Survey& survey) {
    mode_message(path + ", " + *survey.error + "; nothing imported");
    return 1;
  };

  // A new data file has no user field names yet, so the file can be read through before
  // anything is created; a fault then leaves no trace.
  Survey survey;
  if (is_new) {
    survey = survey_file(text, vcard, FieldNames{});
    if (survey.error) return refuse(survey);
  }
  long first = 0;
  try {
    // What a failure takes back when the data file is new: the files this import makes.
    const std::vector<std::string> absent =
        is_new ? absent_files(fs, name) : std::vector<std::string>{};
    // The data file's lock: taken before the data file is loaded and its count read, and held
    // to the end of this block, so that no other program appends in between.
    const std::optional<DataFileLock> lock = lock_data_file(fs, name);
    if (!lock) {
      mode_message("data file " + name + " is in use by another program; nothing imported");
      return 1;
    }
    try {
      data.file.load(OpenMode::read_write);
      // The data file's own field names (a new one has them when its field-name file was
      // there before its record file) decide whether the first row is a header.
      if (!is_new || data.state.user_field_names != FieldNames{}) {
        survey = survey_file(text, vcard, data.state.user_field_names);
        if (survey.error) {
          data.file.close_all_files();
          remove_new_data_file(fs, name, absent);
          return refuse(survey);
        }
      }
      for (const std::string& notice : survey.notices) mode_message(path + ", " + notice);
      if (is_new && survey.preset != 0) {
        data.state.field_name_preset_number = survey.preset;
        apply_field_name_preset(data.state);
        save_settings(data.file);
      }
      first = data.state.next_record_number;
      append_records(data.file, text, vcard);
    } catch (const BasicError&) {
      data.file.close_all_files();
      remove_new_data_file(fs, name, absent);
      throw;
    }
  } catch (const BasicError& error) {
    mode_message(name + ": error " + std::to_string(error.number) + "; nothing imported");
    return 1;
  }
  const long count = data.state.next_record_number - first;
  // A new data file takes its field names from a header; without one, say where row 1 went.
  if (is_new && !vcard && survey.preset == 0 && count > 0)
    mode_message(path + ", line 1: not the captions of a field-name sub-set; imported as record 1");
  if (count == 0)
    mode_message("imported no records into " + name);
  else if (count == 1)
    mode_message("imported 1 record into " + name + " as record " + std::to_string(first));
  else
    mode_message("imported " + records_text(count) + " into " + name + " as records " +
                 std::to_string(first) + " to " + std::to_string(first + count - 1));
  return 0;
}

}  // namespace recordia
