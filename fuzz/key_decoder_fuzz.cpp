// Fuzz target of the key decoder: any bytes, with the escape delay passing at points the
// input chooses, must give only well-formed key texts (typed characters' own included), never more
// keys than bytes, and no bytes left waiting once the delay has passed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/key_decoder.h"
#include "platform/key_text.h"

namespace {

void check_key(const std::string& key) {
  bool one_character = key.size() == 1 && key[0] != '\0';
  bool extended = key.size() == 2 && key[0] == '\0';
  // A character typed by its code that would act as a key: a control code or 127.
  bool coded = recordia::is_coded_character(key) &&
               (static_cast<unsigned char>(key[2]) < 32 || key[2] == 127) && key[2] != '\0';
  // A typed character code page 437 lacks: one whole UTF-8 character above ASCII.
  bool unicode = recordia::is_unicode_character(key) && key.size() <= 6 &&
                 static_cast<unsigned char>(key[2]) >= 0xC2;
  if (!one_character && !extended && !coded && !unicode) std::abort();
}

}  // namespace

// The input is pairs of bytes: a byte for the decoder, then a control byte whose bit 0 lets
// the escape delay pass, bit 1 takes the decoded keys now and bit 2 adds the bytes so far
// (from the last control byte with bit 2) as a terminfo sequence for the Del key. An input of
// odd length is read as typed in a single-byte locale (ISO 8859-1) instead of UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  recordia::KeyDecoder decoder;
  if (size % 2 == 1) {
    std::array<char32_t, 128> latin1{};
    for (std::size_t b = 0; b < latin1.size(); ++b) latin1[b] = static_cast<char32_t>(0x80 + b);
    decoder.use_single_byte_charset(latin1);
  }
  std::size_t bytes_fed = 0;
  std::size_t keys_taken = 0;
  std::string sequence;
  auto take_all = [&] {
    while (decoder.has_key()) {
      check_key(decoder.take_key());
      ++keys_taken;
    }
  };
  for (std::size_t i = 0; i < size; i += 2) {
    decoder.add(data[i]);
    ++bytes_fed;
    sequence += static_cast<char>(data[i]);
    std::uint8_t control = i + 1 < size ? data[i + 1] : 0;
    if (control & 4) {
      decoder.add_sequence(sequence, std::string("\0S", 2));
      sequence.clear();
    }
    if (control & 1) {
      decoder.timeout();
      if (decoder.waiting()) std::abort();
    }
    if (control & 2) take_all();
  }
  decoder.timeout();
  if (decoder.waiting()) std::abort();
  take_all();
  // Each key comes from at least one byte, except that an added one-byte sequence cannot
  // exist (sequences need two bytes), so this bound always holds.
  if (keys_taken > bytes_fed) std::abort();
  return 0;
}
