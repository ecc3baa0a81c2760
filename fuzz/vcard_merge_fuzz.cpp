// Fuzz target of the merge of a record's card into the server's: whatever the server's card,
// the merge ends and its lines stay within 75 octets; and a card of one level (no BEGIN or END
// inside) always comes out with the record's own name and fields.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exchange/vcard_merge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string inside(reinterpret_cast<const char*>(data), size);
  static const std::string own =
      "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann Lee\r\nN:Lee;Ann;;;\r\nORG:Lee Books\r\n"
      "ADR:;;2 Oak Ave;Denver;CO;80203;\r\nX-RECORDIA-FIELD1:1001\r\nEND:VCARD\r\n";
  for (const std::string& server : {inside, "BEGIN:VCARD\r\n" + inside + "\r\nEND:VCARD\r\n"}) {
    const std::string merged = recordia::merged_card(server, own, "US");
    std::size_t start = 0;
    while (start < merged.size()) {
      const std::size_t end = merged.find("\r\n", start);
      if (end == std::string::npos || end - start > 75) std::abort();
      start = end + 2;
    }
    if (server.size() == inside.size()) continue;
    // Without the line breaks and blanks, so that no folded BEGIN or END slips through.
    std::string lower;
    for (char ch : inside)
      if (ch != '\r' && ch != '\n' && ch != ' ' && ch != '\t')
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lower.find("begin") != std::string::npos || lower.find("end") != std::string::npos ||
        lower.find('\0') != std::string::npos)
      continue;
    if (merged.find("\r\nFN:Ann Lee\r\n") == std::string::npos ||
        merged.find("\r\nX-RECORDIA-FIELD1:1001\r\n") == std::string::npos)
      std::abort();
  }
  return 0;
}
