// Fuzz target of the sync state file: any content reads to a state or to a named fault, and a
// state read writes out as a text that reads back to the same state.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exchange/sync_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<recordia::SyncState> state = recordia::parse_sync_state(text, error);
  if (!state) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::string again_error;
  std::optional<recordia::SyncState> again =
      recordia::parse_sync_state(recordia::sync_state_text(*state), again_error);
  if (!again || !(*again == *state)) std::abort();
  return 0;
}
