#include "record/duplicate_notice.h"

#include <new>

#include "exchange/data_file_duplicates.h"
#include "exchange/duplicate_index.h"
#include "platform/conversions.h"
#include "platform/jumps.h"

namespace recordia {

namespace {

constexpr std::size_t kNoticeWidth = 79;

// The filled fields of a record joined by ", ", code page 437.
std::string fields_line(std::string_view record) {
  std::string line;
  for (int k = 0; k < kFieldCount; ++k) {
    std::string field =
        trim_blanks(record.substr(static_cast<std::size_t>(k) * kFieldWidth, kFieldWidth));
    while (!field.empty() && static_cast<unsigned char>(field.front()) == 255) field.erase(0, 1);
    field = trim_blanks(field);
    if (field.empty()) continue;
    if (!line.empty()) line += ", ";
    line += field;
  }
  return line;
}

}  // namespace

std::optional<std::string> likely_duplicate_notice(DataFile& data_file, const State& state,
                                                   long saved) {
  const DuplicateFields fields = duplicate_fields_of(state.field_captions);
  if (!tells_duplicates(fields)) return std::nullopt;
  std::string record;
  for (const std::string& field : state.working_fields) record += fit_field(field, kFieldWidth);
  try {
    DuplicateIndex index(fields);
    for_each_record(data_file, [&](long n, std::string_view stored) {
      if (n != saved) index.add(n, stored);
    });
    const std::optional<LikelyDuplicate> like = index.find(record, saved);
    if (!like) return std::nullopt;
    const std::string text = "Likely a duplicate of record " + std::to_string(like->record) + ": " +
                             fields_line(record_bytes(data_file, like->record));
    data_file.close_all_files();
    return text.substr(0, kNoticeWidth);
  } catch (const BasicError&) {
  } catch (const std::bad_alloc&) {
  }
  data_file.close_all_files();
  return std::nullopt;
}

}  // namespace recordia
