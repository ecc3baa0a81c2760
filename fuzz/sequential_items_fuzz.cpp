// Fuzz target of the sequential item reader (setup, field-name and count files): any file
// content, read as texts and numbers in an order the input chooses, must end with the reader
// reporting false, having read no more items than the content has bytes (plus one), and
// without a crash or an endless loop.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/sequential_items.h"

// The first byte chooses, bit by bit in turn, whether each item is read as a text (1) or a
// number (0); the rest is the file content.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::uint8_t pattern = data[0];
  std::string_view content(reinterpret_cast<const char*>(data + 1), size - 1);
  recordia::ItemReader reader(content);
  std::size_t items = 0;
  for (;;) {
    bool as_text = (pattern >> (items % 8)) & 1;
    bool more;
    if (as_text) {
      std::string text;
      more = reader.text(text);
      if (more && text.size() > content.size()) std::abort();
    } else {
      double number = 0;
      more = reader.number(number);
    }
    if (!more) break;
    if (++items > content.size() + 1) std::abort();  // a read that consumes nothing
  }
  // Once ended early, the reader stays at the end.
  std::string text;
  double number = 0;
  if (reader.text(text) || reader.number(number)) std::abort();
  return 0;
}
