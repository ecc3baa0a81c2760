// Fuzz target of the reader of the servers' WebDAV answers: any bytes read to an answer or to
// nothing, never a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exchange/dav_multistatus.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view xml(reinterpret_cast<const char*>(data), size);
  if (std::optional<recordia::DavMultistatus> answer = recordia::parse_multistatus(xml)) {
    for (const recordia::DavResponse& response : answer->responses)
      if (response.status < 0 || response.status > 999) std::abort();
  }
  return 0;
}
