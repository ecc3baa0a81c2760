// Fuzz target of the importers' streaming path: a content read from a file in windows of a
// few bytes must give the very records, notices and fault that the same content gives read
// in memory. The first byte chooses the reader (CSV or vCard) and the window (1 to 64
// bytes); the rest is the content. Run without the small input cap of the other targets, so
// long cells and lines that pass the kept bounds are tried too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/csv_records.h"
#include "exchange/vcard_reader.h"
#include "testing/memory_file_system.h"

namespace {

struct Outcome {
  std::vector<std::string> records;
  std::vector<std::string> notices;
  std::string error;
  bool operator==(const Outcome&) const = default;
};

template <class Reader>
Outcome read_all(Reader& reader) {
  Outcome out;
  std::string record;
  for (;;) {
    record.clear();
    typename Reader::Next next = reader.next(record);
    if (next == Reader::Next::end) break;
    if (next == Reader::Next::error) {
      out.error = reader.error().message();
      if (out.error.empty()) std::abort();
      break;
    }
    if (record.size() != 300) std::abort();
    out.records.push_back(record);
  }
  return out;
}

Outcome with_notices(Outcome out, const recordia::VcardReader& reader) {
  for (const recordia::VcardNotice& n : reader.notices()) out.notices.push_back(n.message());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool vcard = (data[0] & 0x80) != 0;
  const std::size_t window = (data[0] & 0x3F) + 1;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  recordia::MemoryFileSystem fs;
  fs.put("/in", std::string(text));
  const int fd = fs.open("/in", recordia::kOpenRead);
  if (fd < 0) std::abort();
  if (vcard) {
    recordia::VcardReader in_memory(text);
    recordia::VcardReader streamed(fs, fd, window);
    Outcome a = read_all(in_memory);
    Outcome b = read_all(streamed);
    if (with_notices(a, in_memory) != with_notices(b, streamed)) std::abort();
  } else {
    const std::vector<recordia::HeaderCaptions> headers = {
        {1, {" ACCT.NO.", " NAME/CO.", " ADDRESS ", " CITY,ST.", " ZIP CODE", " LAST NM."}}};
    recordia::CsvRecordReader in_memory(text, headers);
    recordia::CsvRecordReader streamed(fs, fd, headers, window);
    if (in_memory.header_subset() != streamed.header_subset()) std::abort();
    if (!(read_all(in_memory) == read_all(streamed))) std::abort();
  }
  return 0;
}
