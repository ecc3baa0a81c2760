#include "exchange/data_file_duplicates.h"

#include <algorithm>

namespace recordia {

void for_each_record(DataFile& data, const std::function<void(long, std::string_view)>& take,
                     const std::function<void(long)>& progress) {
  RecordFile& records = data.records;
  records.open_read_only(data.state.current_file_name);
  const long count = std::min(data.state.record_count(), records.complete_records());
  long done = 0;
  while (done < count) {
    const std::string_view block = records.records_from(done + 1);
    if (block.empty()) break;
    const long in_block = std::min(static_cast<long>(block.size() / kRecordLength), count - done);
    for (long i = 0; i < in_block; ++i)
      take(done + i + 1, block.substr(static_cast<std::size_t>(i) * kRecordLength, kRecordLength));
    done += in_block;
    if (progress) progress(done);
  }
  records.close();
}

DuplicateResult find_duplicates(DataFile& data, const DuplicateFields& fields, double threshold,
                                const std::function<void(long)>& progress) {
  DuplicateFinder finder(fields, threshold);
  finder.expect(static_cast<std::size_t>(std::max(0L, data.state.record_count())));
  for_each_record(
      data, [&finder](long n, std::string_view record) { finder.add(n, record); }, progress);
  return finder.find();
}

std::string record_bytes(DataFile& data, long n) {
  RecordFile& records = data.records;
  if (!records.is_open()) records.open_read_only(data.state.current_file_name);
  records.read(n);
  std::string bytes = records.buffer().bytes;
  for (char& c : bytes)
    if (c == '\0') c = ' ';
  return bytes;
}

}  // namespace recordia
