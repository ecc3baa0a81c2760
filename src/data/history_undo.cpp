#include "data/history_undo.h"

#include <ctime>
#include <map>
#include <optional>

#include "data/record_layout.h"
#include "platform/file_services.h"
#include "platform/jumps.h"

namespace recordia {

namespace {

constexpr std::uint64_t kRecordBytes = kRecordLength;

std::uint64_t records_in(std::uint64_t length) {
  return length / kRecordBytes + (length % kRecordBytes != 0);
}

// The records of a step's old frames (the first image of each) or new frames (the last).
std::map<std::uint64_t, std::string> images(History& history, const HistoryStepInfo& info,
                                            FrameType type) {
  std::map<std::uint64_t, std::string> out;
  history.for_each_record(info, type, [&](std::uint64_t n, std::string_view bytes) {
    if (type == FrameType::old_records)
      out.emplace(n, std::string(bytes));
    else
      out[n] = std::string(bytes);
  });
  return out;
}

// Each companion file's content before the step's first write of it, or after its last.
std::map<std::string, std::optional<std::string>> companions(const HistoryStepInfo& info,
                                                             bool before) {
  std::map<std::string, std::optional<std::string>> out;
  for (const FileFrame& f : info.files) {
    if (before)
      out.emplace(f.extension, f.before);
    else
      out[f.extension] = f.after;
  }
  return out;
}

// The bytes of record n as the record file holds them (within length), cut to the file.
std::string current_record(RecordFile& records, std::uint64_t n, std::uint64_t length) {
  records.read(static_cast<long>(n));
  std::string bytes = records.buffer().bytes;
  const std::uint64_t at = (n - 1) * kRecordBytes;
  if (at >= length) return {};
  if (length - at < kRecordBytes) bytes.resize(static_cast<std::size_t>(length - at));
  return bytes;
}

std::string image_within(const std::string& image, std::uint64_t n, std::uint64_t length) {
  const std::uint64_t at = (n - 1) * kRecordBytes;
  if (at >= length) return {};
  return image.substr(0,
                      static_cast<std::size_t>(std::min<std::uint64_t>(kRecordBytes, length - at)));
}

// True when the record file and the companion files are as `records` and `files` say, the
// record file `length` bytes long.
bool files_are(DataFile& file, const std::map<std::uint64_t, std::string>& records,
               std::uint64_t length,
               const std::map<std::string, std::optional<std::string>>& files) {
  if (file.record_file_length() != length) return false;
  for (const auto& [n, image] : records)
    if (current_record(file.records, n, length) != image_within(image, n, length)) return false;
  for (const auto& [extension, content] : files)
    if (read_file(file.fs, file.state.current_file_name + extension) != content) return false;
  return true;
}

// Writes the records and companion files, and sets the record file's length.
void put_files(DataFile& file, const std::map<std::uint64_t, std::string>& records,
               std::uint64_t length,
               const std::map<std::string, std::optional<std::string>>& files) {
  const std::uint64_t now = file.record_file_length();
  for (const auto& [n, image] : records) {
    if (n > records_in(length)) continue;
    if (n * kRecordBytes <= now && current_record(file.records, n, now) == image) continue;
    file.records.write_bytes(static_cast<long>(n), image);
  }
  if (file.record_file_length() != length) file.records.cut_to(static_cast<long long>(length));
  for (const auto& [extension, content] : files)
    if (content) file.write_companion(extension, *content, "");
}

enum class Way { back, forth };

std::vector<std::string> move(DataFile& file, long count, Way way) {
  History* history = file.history();
  if (!history) throw HistoryRefused{"there is no history of " + file.state.current_file_name};
  const std::vector<std::uint64_t> candidates =
      way == Way::back ? history->undoable() : history->redoable();
  if (candidates.empty())
    throw HistoryRefused{way == Way::back ? "nothing to undo" : "nothing to redo"};
  if (count < 1) count = 1;
  std::vector<std::uint64_t> chosen(
      candidates.begin(),
      candidates.begin() +
          std::min<std::size_t>(candidates.size(), static_cast<std::size_t>(count)));
  // Copies: the list of steps grows while the step below is written.
  std::vector<HistoryStepInfo> steps;
  for (std::uint64_t n : chosen) steps.push_back(*history->step(n));

  file.records.open(file.state.current_file_name);
  std::string label = way == Way::back ? "undo of step" : "redo of step";
  if (chosen.size() > 1) label += "s";
  for (std::size_t k = 0; k < chosen.size(); ++k)
    label += (k ? ", " : " ") + std::to_string(chosen[k]);
  history->begin(label, History::Owner::step, file.record_file_length(),
                 way == Way::back ? StepKind::undo : StepKind::redo, chosen);
  history->expect_many();
  std::vector<std::string> lines;
  try {
    for (const HistoryStepInfo& step : steps) {
      const auto old_records = images(*history, step, FrameType::old_records);
      const auto new_records = images(*history, step, FrameType::new_records);
      const auto before = companions(step, true);
      const auto after = companions(step, false);
      if (way == Way::back) {
        if (!files_are(file, new_records, step.new_length, after))
          throw HistoryRefused{"step " + std::to_string(step.begin.step) + " (" + step.begin.label +
                               ") cannot be taken back: the files were changed by other means "
                               "since"};
        put_files(file, old_records, step.begin.old_length, before);
        lines.push_back("took back step " + std::to_string(step.begin.step) + ": " +
                        step.begin.label + " (" + touched_text(step) + ")");
      } else {
        if (!files_are(file, old_records, step.begin.old_length, before))
          throw HistoryRefused{"step " + std::to_string(step.begin.step) + " (" + step.begin.label +
                               ") cannot be put back: the files were changed by other means "
                               "since"};
        put_files(file, new_records, step.new_length, after);
        lines.push_back("put back step " + std::to_string(step.begin.step) + ": " +
                        step.begin.label + " (" + touched_text(step) + ")");
      }
    }
    file.records.sync_written();
    file.records.close();
    history->commit();
  } catch (const HistoryRefused&) {
    // Nothing of a refused undo stays, in the files or in the history.
    file.records.forget_cache();
    try {
      history->take_back(true);
    } catch (const BasicError&) {
      history->leave();
    }
    file.records.close();
    throw;
  } catch (...) {
    file.records.forget_cache();
    try {
      history->take_back();
    } catch (const BasicError&) {
      history->leave();
    }
    file.records.close();
    throw;
  }
  return lines;
}

}  // namespace

std::vector<std::string> undo_steps(DataFile& file, long count) {
  return move(file, count, Way::back);
}

std::vector<std::string> redo_steps(DataFile& file, long count) {
  return move(file, count, Way::forth);
}

std::string touched_text(const HistoryStepInfo& info) {
  if (info.touched == 0) return info.files.empty() ? "no records" : "no records; settings";
  if (info.touched <= info.few.size()) {
    std::string text = info.touched == 1 ? "record " : "records ";
    for (std::size_t k = 0; k < info.few.size(); ++k)
      text += (k ? ", " : "") + std::to_string(info.few[k]);
    return text;
  }
  return with_thousands(info.touched) + " records (" + std::to_string(info.lowest) + "-" +
         std::to_string(info.highest) + ")";
}

std::string step_time(const HistoryStepInfo& info) {
  char when[32] = "";
  const std::time_t t = static_cast<std::time_t>(info.begin.time);
  std::tm local{};
  if (localtime_r(&t, &local)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
  return when;
}

std::string step_line(const HistoryStepInfo& info) {
  std::string line = std::to_string(info.begin.step) + "  " + step_time(info) + "  " +
                     info.begin.label + "  " + touched_text(info);
  if (info.aborted)
    line += "  (cut short, taken back)";
  else if (info.undone)
    line += "  (taken back)";
  return line;
}

}  // namespace recordia
