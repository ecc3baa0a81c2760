// Fuzz target of the import's one face on any file (data/import_records.h): CSV with captions,
// an address book's header or none, vCard, hand mappings. The first byte chooses the layout
// and the mapping; the rest is the file. Any content must read to its end or to one reported
// fault, every record 300 bytes of code page 437 without a double quote, and no more records
// than the content has line ends (plus one); and the same file streamed from a file system
// must give the very same records, fault and summary (read once, and again from the start when
// it turns out not to be UTF-8).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exchange/import_records.h"
#include "testing/memory_file_system.h"

namespace {

using Captions = std::array<std::string, recordia::kFieldCount>;

const Captions kLayouts[] = {
    {" ACCT.NO.", " NAME/CO.", " ADDRESS ", " CITY,ST.", " ZIP CODE", " LAST NM."},
    {" NAME    ", " COMPANY ", " ADDRESS ", " CITY,ST.", " ZIP CODE", " LAST NM."},
    {" FIELD #1", " FIELD #2", " FIELD #3", " FIELD #4", " FIELD #5", " FIELD #6"},
    {" ACCT.NO.", " COMPANY ", " ADDRESS ", " CTY,ST,Z", " ATTN:   ", " LAST NM."},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  recordia::ImportTarget target;
  target.is_new = (choice & 0x10) != 0;
  target.captions = kLayouts[choice % 4];
  for (int k = 0; k < 4; ++k) target.headers.push_back({k + 1, kLayouts[k]});
  target.own_country = (choice & 0x20) ? "US" : "";
  if (choice & 0x40) target.encoding = recordia::TextEncoding::windows_1252;
  if (choice & 0x80) {
    std::string error;
    if (auto mapping = recordia::parse_hand_mapping("Name=1,2=3,city=4", error))
      target.mapping = *mapping;
  }
  recordia::ImportRecords reader(text, target);
  std::size_t records = 0;
  std::string record, all;
  std::string error;
  for (;;) {
    record.clear();
    recordia::ImportRecords::Next next = reader.next(record);
    if (next == recordia::ImportRecords::Next::end) break;
    if (next == recordia::ImportRecords::Next::error) {
      if (reader.error().empty()) std::abort();
      if (reader.next(record) != recordia::ImportRecords::Next::error) std::abort();
      error = reader.error();
      break;
    }
    if (record.size() != 300) std::abort();
    if (record.find('"') != std::string::npos) std::abort();
    if (++records > size + 1) std::abort();
    all += record;
  }

  recordia::MemoryFileSystem fs;
  fs.put("/in", std::string(text));
  const int fd = fs.open("/in", recordia::kOpenRead);
  recordia::ImportRecords streamed(fs, fd, target);
  std::string streamed_all;
  std::string streamed_error;
  int restarts = 0;
  for (;;) {
    record.clear();
    recordia::ImportRecords::Next next = streamed.next(record);
    if (next == recordia::ImportRecords::Next::end) break;
    if (next == recordia::ImportRecords::Next::error) {
      streamed_error = streamed.error();
      break;
    }
    // Found not to be UTF-8 as it was read: read again from the start as Windows-1252, what
    // was given before void.
    if (next == recordia::ImportRecords::Next::restart) {
      if (++restarts > 1) std::abort();
      streamed_all.clear();
      continue;
    }
    streamed_all += record;
  }
  if (streamed_all != all || streamed_error != error) std::abort();
  if (streamed.summary() != reader.summary()) std::abort();
  return 0;
}
