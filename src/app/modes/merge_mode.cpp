#include "app/modes/merge_mode.h"

#include <optional>

#include "app/modes/mode_support.h"
#include "data/data_file.h"
#include "data/data_file_lock.h"
#include "data/data_file_name.h"
#include "data/history_step.h"
#include "data/record_layout.h"
#include "exchange/duplicate_finder.h"
#include "platform/jumps.h"

namespace recordia {

namespace {

std::optional<long> record_number(const std::string& word) {
  if (word.empty() || word.size() > 9 || word.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const long n = std::stol(word);
  return n >= 1 ? std::optional<long>(n) : std::nullopt;
}

std::string record_of(DataFile& data, long n) {
  data.records.read(n);
  return data.records.buffer().bytes;
}

}  // namespace

std::string merged_record(const std::string& a, const std::string& b) {
  std::string merged = a;
  for (int k = 0; k < kFieldCount; ++k) {
    const auto from = static_cast<std::size_t>(k) * kFieldWidth;
    if (is_blank_record(std::string_view(a).substr(from, kFieldWidth)))
      merged.replace(from, kFieldWidth, b, from, kFieldWidth);
  }
  return merged;
}

int merge_mode(FileSystem& fs, const std::vector<std::string>& args) {
  const std::optional<long> a = args.size() == 3 ? record_number(args[1]) : std::nullopt;
  const std::optional<long> b = args.size() == 3 ? record_number(args[2]) : std::nullopt;
  if (args.size() != 3 || mode_data_file_name(args[0]).empty() || !a || !b) {
    mode_message("usage: recordia --merge NAME A B (A and B record numbers)");
    return 2;
  }
  if (*a == *b) {
    mode_message("--merge: records A and B are the same record; nothing merged");
    return 2;
  }
  const std::string name = mode_data_file_name(args[0]);
  if (const NameFault fault = data_file_name_fault(fs, name); fault != NameFault::none) {
    mode_message(name_fault_message(fault, args[0]) + "; nothing merged");
    return 2;
  }
  if (!record_file_exists(fs, name)) {
    mode_message("no data file " + name);
    return 1;
  }
  StandaloneDataFile data(fs, name, "");
  try {
    const std::optional<DataFileLock> lock = lock_data_file(fs, name);
    if (!lock) {
      mode_message("data file " + name + " is in use by another program; nothing merged");
      return 1;
    }
    data.file.load_names_and_count(OpenMode::read_write);
    const long count = data.state.record_count();
    for (long n : {*a, *b}) {
      if (n > count) {
        mode_message(name + " has no record " + std::to_string(n) + " (" + std::to_string(count) +
                     (count == 1 ? " record" : " records") + "); nothing merged");
        return 1;
      }
    }
    RecordFile& records = data.file.records;
    records.open(name);
    const std::string kept = record_of(data.file, *a);
    const std::string taken = record_of(data.file, *b);
    for (const auto& [n, bytes] : {std::pair{*a, kept}, std::pair{*b, taken}}) {
      if (is_blank_record(bytes)) {
        mode_message("record " + std::to_string(n) + " of " + name +
                     " is blank (deleted); nothing merged");
        data.file.close_all_files();
        return 1;
      }
    }
    const std::string merged = merged_record(kept, taken);
    std::string filled;
    for (int k = 0; k < kFieldCount; ++k) {
      const auto from = static_cast<std::size_t>(k) * kFieldWidth;
      if (merged.compare(from, kFieldWidth, kept, from, kFieldWidth) == 0) continue;
      filled += (filled.empty() ? "" : ", ") + std::to_string(k + 1);
    }
    // One step of the history: --undo gives both records back as they were. A write or a
    // commit that fails takes the step back (now, or at the next opening).
    HistoryStep step(data.file, "merge " + std::to_string(*b) + " into " + std::to_string(*a));
    records.write_bytes(*a, merged);
    records.write_bytes(*b, std::string(kRecordLength, ' '));
    step.commit();
    data.file.close_all_files();
    mode_message("merged record " + std::to_string(*b) + " into record " + std::to_string(*a) +
                 " of " + name +
                 (filled.empty() ? " (record " + std::to_string(*a) + " had every field filled)"
                                 : " (field" + std::string(filled.size() > 1 ? "s " : " ") +
                                       filled + " from record " + std::to_string(*b) + ")") +
                 "; record " + std::to_string(*b) + " is deleted");
    return 0;
  } catch (const BasicError& error) {
    data.file.close_all_files();
    mode_message(name + ": error " + std::to_string(error.number) +
                 "; nothing merged, both records are as they were");
    return 1;
  }
}

}  // namespace recordia
