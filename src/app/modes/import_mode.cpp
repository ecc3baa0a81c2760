#include "app/modes/import_mode.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <optional>

#include "app/modes/duplicates_mode.h"
#include "app/modes/mode_support.h"
#include "app/modes/progress_line.h"
#include "data/count_file.h"
#include "data/data_file.h"
#include "data/data_file_lock.h"
#include "data/data_file_name.h"
#include "data/field_names.h"
#include "data/history.h"
#include "data/history_step.h"
#include "data/history_undo.h"
#include "data/setup_file.h"
#include "exchange/csv_records.h"
#include "exchange/data_file_duplicates.h"
#include "exchange/duplicate_report.h"
#include "exchange/exchange_text.h"
#include "exchange/home_country.h"
#include "exchange/import_records.h"
#include "exchange/record_import.h"
#include "platform/conversions.h"
#include "platform/file_services.h"
#include "platform/jumps.h"
#include "platform/rereadable_file.h"

namespace recordia {

namespace {

constexpr int kMail2 = 2;  // the field-name sub-set of contacts

using FieldNames = std::array<std::string, kFieldCount>;

// The caption sets that make a CSV first row a header.
std::vector<HeaderCaptions> header_candidates(const FieldNames& user_names) {
  std::vector<HeaderCaptions> headers;
  for (int k = 1; k <= 9; ++k) headers.push_back({k, subset_captions(k, user_names)});
  headers.push_back({6, user_names});
  return headers;
}

// What a first reading of the whole file found, before anything is written.
struct Survey {
  long records = 0;
  int preset = 0;
  bool had_header = true;
  bool vcard = false;
  std::optional<std::string> error;
  std::vector<std::string> notices;
  std::vector<std::string> shown;  // with a dry run: the first records, field by field
};

// An imported record that looks like a record already in the data file: its number in the
// file (1 for the first), the record it is like, and its fields as a line.
struct Alike {
  long record = 0;
  long like = 0;
  std::string line;
};

constexpr long kShownRecords = 5;  // records a dry run shows

// The settings of an import, checked.
struct ImportSettings {
  std::string own_country;
  double threshold = kDefaultThreshold;
  std::optional<TextEncoding> encoding;
  std::vector<HandMapping> mapping;
};

// Reads the options into settings; what is wrong with them, if anything.
std::optional<std::string> read_settings(const ImportOptions& options, ImportSettings& settings) {
  settings.own_country = own_country_code_from_environment();
  if (options.encoding) {
    settings.encoding = encoding_named(*options.encoding);
    if (!settings.encoding)
      return "--encoding " + *options.encoding + ": not known (utf-8 or windows-1252)";
  }
  if (options.threshold || options.fields || options.skip_duplicates) {
    std::string error;
    const std::optional<double> threshold = threshold_of(options.threshold, error);
    if (!threshold) return error;
    settings.threshold = *threshold;
    if (options.fields && !parse_duplicate_fields(*options.fields, error)) return error;
  }
  if (options.map) {
    std::string error;
    std::optional<std::vector<HandMapping>> mapping = parse_hand_mapping(*options.map, error);
    if (!mapping) return error;
    settings.mapping = std::move(*mapping);
  }
  return std::nullopt;
}

// What the records go into: a new data file (its layout MAIL-2 unless the file says another)
// or the data file loaded in state.
ImportTarget import_target(bool is_new, const DataFileState& s, const ImportSettings& settings) {
  ImportTarget target;
  target.is_new = is_new;
  target.captions = is_new ? subset_captions(kMail2, s.user_field_names) : s.field_captions;
  target.headers = header_candidates(s.user_field_names);
  target.own_country = settings.own_country;
  target.encoding = settings.encoding;
  target.mapping = settings.mapping;
  return target;
}

// The lines a dry run shows for one record in the layout of captions.
void show_record(std::vector<std::string>& out, long number, std::string_view record,
                 const FieldNames& captions) {
  out.push_back("record " + std::to_string(number) + ":");
  for (int k = 0; k < kFieldCount; ++k) {
    std::string caption = captions[static_cast<std::size_t>(k)];
    caption.resize(10, ' ');
    std::string field =
        trim_blanks(record.substr(static_cast<std::size_t>(k) * kFieldWidth, kFieldWidth));
    std::string line;
    append_cp437_as_utf8(line, trim_blanks(caption + field));
    out.push_back(" " + line);
  }
}

// Reads the whole file once, writing nothing. shown_captions: the layout a dry run shows the
// records in (nothing: none shown).
Survey survey_file(FileSystem& fs, int fd, const ImportTarget& target, long first_number,
                   const std::optional<FieldNames>& shown_captions = std::nullopt,
                   DuplicateIndex* existing = nullptr, std::vector<Alike>* alike = nullptr) {
  ImportRecords reader(fs, fd, target);
  Survey survey;
  survey.preset = reader.preset();
  survey.had_header = reader.had_header();
  survey.vcard = reader.is_vcard();
  std::string record;
  for (;;) {
    record.clear();
    ImportRecords::Next next = reader.next(record);
    if (next == ImportRecords::Next::end) {
      if (reader.input_error() != 0)
        survey.error = std::string("cannot read it: ") + std::strerror(reader.input_error());
      break;
    }
    if (next == ImportRecords::Next::error) {
      survey.error = reader.error();
      break;
    }
    if (next == ImportRecords::Next::restart) {
      // Read again as Windows-1252: what was read so far is void.
      survey.records = 0;
      survey.shown.clear();
      if (alike) alike->clear();
      survey.preset = reader.preset();
      survey.had_header = reader.had_header();
      continue;
    }
    if (shown_captions && survey.records < kShownRecords)
      show_record(survey.shown, first_number + survey.records, record, *shown_captions);
    ++survey.records;
    if (existing && alike) {
      if (const std::optional<LikelyDuplicate> like = existing->find(record))
        alike->push_back({survey.records, like->record, record_line(record)});
    }
  }
  survey.notices = reader.summary();
  return survey;
}

std::string records_text(long count) {
  return std::to_string(count) + (count == 1 ? " record" : " records");
}

// "imported 3 records into NAME as records 1 to 3", or as a dry run would have.
std::string imported_text(long count, const std::string& name, long first, bool dry) {
  const std::string verb = dry ? "would import " : "imported ";
  if (count == 0)
    return (dry ? "would import no records into " : "imported no records into ") + name;
  if (count == 1) return verb + "1 record into " + name + " as record " + std::to_string(first);
  return verb + records_text(count) + " into " + name + " as records " + std::to_string(first) +
         " to " + std::to_string(first + count - 1);
}

constexpr std::size_t kAlikeNamed = 20;  // records named one by one, the rest counted

// Says how many imported records look like records already in the data file, and names them
// (through say: a line each). left_out: they are left out (would be, in a dry run).
void tell_alike(const std::vector<Alike>& alike, const std::string& path, const std::string& name,
                bool left_out, bool dry, const std::function<void(const std::string&)>& say) {
  if (alike.empty()) return;
  const std::size_t n = alike.size();
  const std::string count = n == 1 ? "1 record" : std::to_string(n) + " records";
  say(path + ": " + count + (n == 1 ? " looks" : " look") + " like " +
      (n == 1 ? "a record" : "records") + " already in " + name +
      (left_out ? (dry ? "; would be left out:" : "; left out:")
                : " (--skip-duplicates leaves them out):"));
  for (std::size_t i = 0; i < n && i < kAlikeNamed; ++i) {
    const Alike& a = alike[i];
    say("  record " + std::to_string(a.record) + " of " + path + " (" + a.line +
        ") is like record " + std::to_string(a.like));
  }
  if (n > kAlikeNamed) say("  and " + std::to_string(n - kAlikeNamed) + " more");
}

// The records already in a data file that is not new, to tell the imported ones that look
// like them; nothing when the layout does not tell names and addresses (error says why).
std::optional<DuplicateIndex> existing_records(DataFile& data, const ImportOptions& options,
                                               const ImportSettings& settings, std::string& error) {
  const std::optional<DuplicateFields> fields =
      fields_to_compare(data.state.field_captions, options.fields, error);
  if (!fields) return std::nullopt;
  std::optional<DuplicateIndex> existing(std::in_place, *fields, settings.threshold);
  for_each_record(data, [&existing](long n, std::string_view record) { existing->add(n, record); });
  return existing;
}

// A dry run: reads the data file's field names and record count without writing (a new data
// file's layout is the one the file implies), shows the first records on standard output
// with the summary, and writes nothing.
int dry_run(DataFile& data, int input, const std::string& path, bool is_new,
            const ImportSettings& settings, const ImportOptions& options) {
  DataFileState& s = data.state;
  std::optional<DuplicateIndex> existing;
  std::string why;
  if (std::optional<DataFileError> error = error_of([&] {
        data.load_names_and_count(OpenMode::read_only);
        if (!is_new) existing = existing_records(data, options, settings, why);
      })) {
    mode_message(s.current_file_name + ": " + error->message + "; dry run stopped");
    return 1;
  }
  if (!is_new && !existing && (options.skip_duplicates || options.fields)) {
    mode_message(s.current_file_name + ": " + why + "; dry run stopped");
    return 2;
  }
  std::vector<Alike> alike;
  const long first = s.next_record_number;
  const ImportTarget target = import_target(is_new, s, settings);
  // The layout the records are shown in: the data file's, or the one a new data file takes.
  FieldNames captions = s.field_captions;
  if (is_new) {
    Survey first_look = survey_file(data.fs, input, target, first);
    const auto preset =
        first_look.preset != 0 ? first_look.preset : static_cast<int>(s.field_name_preset_number);
    captions = subset_captions(preset < 1 || preset > 9 ? 1 : preset, s.user_field_names);
  }
  Survey survey =
      survey_file(data.fs, input, target, first, captions, existing ? &*existing : nullptr, &alike);
  for (const std::string& line : survey.shown) std::printf("%s\n", line.c_str());
  for (const std::string& notice : survey.notices)
    std::printf("%s, %s\n", path.c_str(), notice.c_str());
  if (survey.error) {
    std::printf("%s, %s; nothing would be imported\n", path.c_str(), survey.error->c_str());
    std::fflush(stdout);
    return 1;
  }
  if (is_new && !survey.had_header && survey.records > 0)
    std::printf("%s, line 1: not the captions of a field-name sub-set; would be record 1\n",
                path.c_str());
  tell_alike(alike, path, s.current_file_name, options.skip_duplicates, true,
             [](const std::string& line) { std::printf("%s\n", line.c_str()); });
  const long left_out = options.skip_duplicates ? static_cast<long>(alike.size()) : 0;
  std::printf("%s; dry run, nothing written\n",
              imported_text(survey.records - left_out, s.current_file_name, first, true).c_str());
  std::fflush(stdout);
  return 0;
}

}  // namespace

std::string input_fingerprint(FileSystem& fs, int fd) {
  // The CRC-32 of zlib runs at memory speed, so the extra reading stays small beside the
  // import's own; with the size it tells contents apart well enough for a question.
  uLong crc = crc32_z(0, nullptr, 0);
  std::uint64_t size = 0;
  std::string window(256 * 1024, '\0');
  for (;;) {
    const long long got = fs.pread(fd, window.data(), window.size(), size);
    if (got < 0) raise_errno(static_cast<int>(-got));
    if (got == 0) break;
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(window.data()), static_cast<z_size_t>(got));
    size += static_cast<std::uint64_t>(got);
  }
  char text[48];
  std::snprintf(text, sizeof text, "%llu:%08lx", static_cast<unsigned long long>(size),
                static_cast<unsigned long>(crc));
  return text;
}

namespace {

// The import step, not taken back, that read the same content; nothing when none did.
const HistoryStepInfo* imported_before(History& history, const std::string& fingerprint) {
  for (std::uint64_t n : history.undoable())
    if (const HistoryStepInfo* step = history.step(n); step && step->begin.source == fingerprint)
      return step;
  return nullptr;
}

}  // namespace

int import_mode(FileSystem& fs, const std::vector<std::string>& args, const std::string& data_dir,
                const ImportOptions& options) {
  if (args.size() != 2 || mode_data_file_name(args[0]).empty() || args[1].empty()) {
    mode_message("usage: recordia --import NAME FILE");
    return 2;
  }
  const std::string name = mode_data_file_name(args[0]);
  const std::string& path = args[1];
  if (const NameFault fault = data_file_name_fault(fs, name); fault != NameFault::none) {
    mode_message(name_fault_message(fault, args[0]) + "; nothing imported");
    return 2;
  }
  if (is_file_of_data_file(fs, path, name)) {
    mode_message(path + " is a file of data file " + name + "; nothing imported");
    return 2;
  }
  ImportSettings settings;
  if (std::optional<std::string> problem = read_settings(options, settings)) {
    mode_message(*problem + "; nothing imported");
    return 2;
  }
  int read_error = 0;
  RereadableFile file(fs);
  if (!file.open(path, &read_error, RereadableFile::Devices::refuse)) {
    // The file's own fault is a read; a device refused or a copy that cannot be made is not.
    const bool file_fault =
        read_error != RereadableFile::kDeviceRefused && file.failed_copy_folder().empty();
    mode_message((file_fault ? "cannot read " : "cannot import from ") + path + ": " +
                 rereadable_open_problem(file, read_error));
    return 1;
  }
  const int input = file.descriptor();
  StandaloneDataFile data(fs, name, data_dir);
  const bool is_new = !record_file_exists(fs, name);
  if (options.dry_run) return dry_run(data.file, input, path, is_new, settings, options);

  long first = 0;
  // What a failure leaves: nothing, or records that only the next open takes back.
  bool left_for_next_open = false;
  auto nothing_imported = [&]() -> std::string {
    if (!left_for_next_open) return "; nothing imported";
    return "; the records appended so far could not be taken back now: the next opening of " +
           name + " takes them back";
  };
  // What the reading found, said once the records are in.
  std::vector<std::string> notices;
  bool had_header = true;
  std::vector<Alike> alike;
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
      // there before its record file) decide whether the first row is a header, and its
      // captions where contacts go.
      const ImportTarget target = import_target(is_new, data.state, settings);
      // The records already in the data file, to tell the imported ones that look like them.
      std::optional<DuplicateIndex> existing;
      if (!is_new) {
        std::string why;
        existing = existing_records(data.file, options, settings, why);
        if (!existing && (options.skip_duplicates || options.fields)) {
          data.file.close_all_files();
          mode_message(name + ": " + why + "; nothing imported");
          return 2;
        }
      }
      // The file is read once, as its records are appended.
      ImportRecords reader(fs, input, target);
      if (!reader.error().empty()) throw ImportFileFault{reader.error()};
      // A new data file takes the layout of the file's header row (again when the reading
      // starts again, which may find another).
      const auto loaded_preset = data.state.field_name_preset_number;
      bool layout_taken = false;
      auto take_layout = [&] {
        if (!is_new || (reader.preset() == 0 && !layout_taken)) return;
        if (reader.preset() != 0)
          data.state.field_name_preset_number = reader.preset();
        else
          data.state.field_name_preset_number = loaded_preset;
        apply_field_name_preset(data.state);
        save_settings(data.file);
        layout_taken = true;
      };
      take_layout();
      first = data.state.next_record_number;
      // The same content imported before (and not taken back since) is imported again only
      // when asked for.
      const std::string fingerprint = input_fingerprint(fs, input);
      if (History* history = data.file.history()) {
        if (const HistoryStepInfo* before = imported_before(*history, fingerprint);
            before && !options.again) {
          const std::string seen = path + " was imported into " + name + " before (step " +
                                   std::to_string(before->begin.step) + " of " +
                                   step_time(*before) + ", " + touched_text(*before) + ")";
          const bool terminal = fs.is_terminal(0) || options.ask;
          const bool yes =
              terminal && (options.ask ? options.ask(seen + "; import it again? (y/N) ")
                                       : ask_yes_no(seen + "; import it again? (y/N) "));
          if (!yes) {
            mode_message(seen + (terminal ? "" : "; give --again to import it again") +
                         "; nothing imported");
            data.file.close_all_files();
            return 1;
          }
        }
        history->set_next_source(fingerprint);
      }
      ProgressLine progress("imported");
      auto keep = [&](long number, std::string_view record) {
        const std::optional<LikelyDuplicate> like = existing->find(record);
        if (!like) return true;
        alike.push_back({number, like->record, record_line(record)});
        return !options.skip_duplicates;
      };
      HistoryStep step(data.file, "import " + path);
      append_imported_records(
          data.file, reader, left_for_next_open, [&progress](long done) { progress.update(done); },
          [&] {
            alike.clear();
            take_layout();
          },
          existing ? std::function<bool(long, std::string_view)>(keep)
                   : std::function<bool(long, std::string_view)>());
      try {
        step.commit();
      } catch (const BasicError&) {
        // Not durable: the records are taken back (now, or at the next opening).
        data.state.next_record_number = first;
        throw;
      }
      progress.finish();
      notices = reader.summary();
      had_header = reader.had_header();
    } catch (...) {
      data.file.close_all_files();
      remove_new_data_file(fs, name, absent);
      throw;
    }
  } catch (const ImportFileFault& fault) {
    mode_message(path + ", " + fault.what + nothing_imported());
    return 1;
  } catch (const BasicError& error) {
    mode_message(name + ": error " + std::to_string(error.number) + nothing_imported());
    return 1;
  } catch (const ImportedFileChanged&) {
    mode_message(path + " changed while it was imported" + nothing_imported());
    return 1;
  } catch (const std::bad_alloc&) {
    mode_message("out of memory" + nothing_imported());
    return 1;
  }
  for (const std::string& notice : notices) mode_message(path + ", " + notice);
  const long count = data.state.next_record_number - first;
  tell_alike(alike, path, name, options.skip_duplicates, false, mode_message);
  // A new data file takes its field names from a header; without one, say where row 1 went.
  if (is_new && !had_header && count > 0)
    mode_message(path + ", line 1: not the captions of a field-name sub-set; imported as record 1");
  mode_message(imported_text(count, name, first, false));
  return 0;
}

}  // namespace recordia
