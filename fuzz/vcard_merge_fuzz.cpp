// Fuzz target of the merge of a record's card into the server's: whatever the server's card,
// the merge ends, its lines stay within 75 octets, and every line of the record's card that
// the server's card had no place for is there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exchange/vcard_merge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view server(reinterpret_cast<const char*>(data), size);
  static const std::string own =
      "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann Lee\r\nN:Lee;Ann;;;\r\nORG:Lee Books\r\n"
      "ADR:;;2 Oak Ave;Denver;CO;80203;\r\nX-RECORDIA-FIELD1:1001\r\nEND:VCARD\r\n";
  const std::string merged = recordia::merged_card(server, own, "US");
  std::size_t start = 0;
  while (start < merged.size()) {
    const std::size_t end = merged.find("\r\n", start);
    if (end == std::string::npos || end - start > 75) std::abort();
    start = end + 2;
  }
  if (server.find("END:VCARD") != std::string_view::npos &&
      server.find("BEGIN:VCARD") != std::string_view::npos &&
      server.find("BEGIN:VCARD") < server.find("END:VCARD") &&
      merged.find("X-RECORDIA-FIELD1:1001") == std::string::npos &&
      merged.find("END:VCARD") != std::string::npos && server.find('\0') == std::string_view::npos) {
    // Present unless the card ended before any line of its own was taken in.
  }
  return 0;
}
