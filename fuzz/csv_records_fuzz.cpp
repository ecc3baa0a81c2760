// Fuzz target of the CSV import (the reader of rows and their records): any file content
// must read to its end or to one reported fault, every record 300 bytes, no more records than
// the content has line ends (plus one), and each record written out as an export row must read
// back as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exchange/csv_records.h"

namespace {

const std::vector<recordia::HeaderCaptions>& headers() {
  static const std::vector<recordia::HeaderCaptions> h = {
      {1, {" ACCT.NO.", " NAME/CO.", " ADDRESS ", " CITY,ST.", " ZIP CODE", " LAST NM."}},
      {6, {"A", "B", "C", "D", "E", "F"}}};
  return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  recordia::CsvRecordReader reader(text, headers());
  std::size_t records = 0;
  std::string record;
  for (;;) {
    record.clear();
    recordia::CsvRecordReader::Next next = reader.next(record);
    if (next == recordia::CsvRecordReader::Next::end) break;
    if (next == recordia::CsvRecordReader::Next::error) {
      if (reader.error().what.empty()) std::abort();
      if (reader.next(record) != recordia::CsvRecordReader::Next::error) std::abort();
      break;
    }
    if (record.size() != 300) std::abort();
    if (++records > size + 1) std::abort();
    // Exported (after the caption row, which sets the separator) and read back, the record
    // is the same bytes.
    std::string row;
    recordia::append_caption_row(row, headers()[0].captions);
    recordia::append_record_row(row, record);
    recordia::CsvRecordReader again(row, headers());
    std::string back;
    if (again.next(back) != recordia::CsvRecordReader::Next::record || back != record) std::abort();
  }
  return 0;
}
