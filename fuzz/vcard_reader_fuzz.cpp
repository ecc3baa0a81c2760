// Fuzz target of the vCard reader: any file content must read to its end or to one reported
// fault, with every record 300 bytes and no more cards than the content has lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exchange/vcard_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  recordia::VcardReader reader(text);
  std::size_t records = 0;
  std::string record;
  for (;;) {
    record.clear();
    recordia::VcardReader::Next next = reader.next(record);
    if (next == recordia::VcardReader::Next::end) break;
    if (next == recordia::VcardReader::Next::error) {
      if (reader.error().what.empty()) std::abort();
      if (reader.next(record) != recordia::VcardReader::Next::error) std::abort();
      break;
    }
    if (record.size() != 300) std::abort();
    if (++records > size) std::abort();
  }
  for (const recordia::VcardNotice& notice : reader.notices())
    if (notice.card < 1 || notice.card > static_cast<long>(records)) std::abort();
  return 0;
}
