#include "app/modes/duplicates_mode.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>

#include "app/modes/duplicate_listing.h"
#include "app/modes/mode_support.h"
#include "app/modes/printer_file_guard.h"
#include "app/modes/progress_line.h"
#include "data/data_file.h"
#include "data/data_file_name.h"
#include "data/record_file.h"
#include "exchange/data_file_duplicates.h"
#include "exchange/duplicate_report.h"
#include "platform/jumps.h"
#include "printers/job_description.h"
#include "printers/printer_destination.h"
#include "printers/printer_io.h"

namespace recordia {

std::optional<DuplicateFields> fields_to_compare(
    const std::array<std::string, kFieldCount>& captions,
    const std::optional<std::string>& fields_setting, std::string& error) {
  if (fields_setting) {
    std::optional<DuplicateFields> fields = parse_duplicate_fields(*fields_setting, error);
    if (fields && !tells_duplicates(*fields)) {
      error = "--fields " + *fields_setting +
              ": name a name or company field and a street, place or postcode field";
      return std::nullopt;
    }
    return fields;
  }
  const DuplicateFields fields = duplicate_fields_of(captions);
  if (tells_duplicates(fields)) return fields;
  error =
      "the field names do not tell which fields hold the name and the address; name them "
      "with --fields, e.g. --fields name=1,street=3,place=4,postcode=5";
  return std::nullopt;
}

std::optional<double> threshold_of(const std::optional<std::string>& setting, std::string& error) {
  if (!setting) return kDefaultThreshold;
  char* end = nullptr;
  const double value = std::strtod(setting->c_str(), &end);
  if (setting->empty() || end == nullptr || *end != '\0' || !(value >= 0 && value <= 1)) {
    error = "--threshold " + *setting + ": not a number from 0 to 1";
    return std::nullopt;
  }
  return value;
}

namespace {

// Today as the listings print it, MM-DD-YYYY.
std::string today_text() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  return text;
}

int print_report(DataFile& data, const DuplicateResult& result, const RecordOf& record_of) {
  std::string problem;
  const std::unique_ptr<LoggedPrinterSink> sink =
      printer_sink_from_environment(problem, data_file_guard());
  if (!sink) {
    mode_message(problem);
    return 2;
  }
  PrinterPort port(*sink);
  try {
    Printout printout(port, {data.state.current_file_name, PrintoutKind::Listing});
    print_duplicate_listing(port, result, record_of, data.state.current_file_name, today_text());
    printout.finish();
  } catch (const BasicError& error) {
    mode_message("the duplicate report was not printed: error " + std::to_string(error.number) +
                 ", " + printer_error_meaning(error.number));
    return 1;
  }
  mode_message("printed the duplicate report of " + data.state.current_file_name + ": " +
               duplicate_summary(result));
  return 0;
}

}  // namespace

int duplicates_mode(FileSystem& fs, const std::vector<std::string>& args,
                    const std::string& data_dir, const DuplicatesOptions& options) {
  if (args.size() != 1 || mode_data_file_name(args[0]).empty()) {
    mode_message(
        "usage: recordia --duplicates NAME [--format text|csv] [--threshold X] "
        "[--fields ...] [--print]");
    return 2;
  }
  const std::string name = mode_data_file_name(args[0]);
  const bool csv = options.format && *options.format == "csv";
  if (options.format && !csv && *options.format != "text") {
    mode_message("--format " + *options.format + ": text or csv");
    return 2;
  }
  std::string error;
  const std::optional<double> threshold = threshold_of(options.threshold, error);
  if (!threshold) {
    mode_message(error);
    return 2;
  }
  if (const NameFault fault = data_file_name_fault(fs, name); fault != NameFault::none) {
    mode_message(name_fault_message(fault, args[0]));
    return 2;
  }
  if (!record_file_exists(fs, name)) {
    mode_message("no data file " + name);
    return 1;
  }
  StandaloneDataFile data(fs, name, data_dir);
  try {
    check_record_file_kind(fs, name);
    data.file.load_names_and_count(OpenMode::read_only);
    const std::optional<DuplicateFields> fields =
        fields_to_compare(data.state.field_captions, options.fields, error);
    if (!fields) {
      mode_message(name + ": " + error);
      return 2;
    }
    DuplicateResult result;
    {
      ProgressLine progress("read");
      result = find_duplicates(data.file, *fields, *threshold,
                               [&progress](long done) { progress.update(done); });
    }
    const RecordOf record_of = [&data](long n) { return record_bytes(data.file, n); };
    if (options.print) {
      const int status = print_report(data.file, result, record_of);
      data.file.close_all_files();
      return status;
    }
    const ReportOutput out = [](std::string_view piece) {
      return std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
    };
    // The text ends with its summary; the CSV holds rows alone, its summary goes beside it.
    const std::string summary = name + ": " + duplicate_summary(result);
    const bool written =
        csv ? write_duplicate_report_csv(result, out)
            : write_duplicate_report_text(result, record_of, out) && out(summary + "\n");
    data.file.close_all_files();
    if (!written || std::fflush(stdout) != 0) {
      mode_message("cannot write the report to standard output");
      return 1;
    }
    if (csv) mode_message(summary);
    return 0;
  } catch (const JournalNotReadable&) {
    mode_message(name + ": a change is under way or was cut short, and its journal " + name +
                 ".JNL cannot be read; nothing compared");
    return 1;
  } catch (const BasicError& failure) {
    mode_message(name + ": error " + std::to_string(failure.number) + "; nothing compared");
    return 1;
  } catch (const std::bad_alloc&) {
    mode_message(name + ": out of memory; nothing compared");
    return 1;
  }
}

}  // namespace recordia
