// Fuzz target of the journal's roll-back: any journal content beside a record file is rolled
// back or discarded, never a crash; the journal is gone afterwards, and the record file is
// never longer than before (a roll-back only writes records back and cuts).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "data/record_journal.h"
#include "platform/jumps.h"
#include "testing/memory_file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  recordia::MemoryFileSystem fs;
  const std::string records(3 * 300, 'r');
  fs.put("/D/CARDS", records);
  fs.put("/D/CARDS.JNL", std::string(reinterpret_cast<const char*>(data), size));
  try {
    const recordia::RollBack result = recordia::roll_back_journal(fs, "/D/CARDS", "/D/CARDS.JNL");
    if (result == recordia::RollBack::none) std::abort();
  } catch (const recordia::BasicError&) {
    std::abort();  // a memory file system never fails
  }
  if (fs.get("/D/CARDS.JNL")) std::abort();
  const std::optional<std::string> after = fs.get("/D/CARDS");
  if (!after || after->size() > records.size()) std::abort();
  return 0;
}
