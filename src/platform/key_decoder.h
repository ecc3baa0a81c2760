// The key decoder: turns the bytes a terminal sends into the system's key texts (one
// character, or NUL and a scan code). It is pure: bytes and the passing of time go in, key
// texts come out, so it is tested without a terminal.
//
// One table of {sequence, key text} drives it: the sequences of xterm, tmux, screen and the
// Linux console are built in, and the terminal backend adds what terminfo says for the
// terminal in use. An Esc byte that no further byte follows within kEscapeDelayMs is the Esc
// key; ESC and a letter is an Alt key. Escape sequences the table does not know are
// swallowed whole, never typed as text. Typed UTF-8 becomes the code page 437 byte of the
// character; the glyph of a control code (U+266A, the note of 13) becomes that code as a coded
// character (key_text.h), so that it is typed and does not act as a key; a character that code
// page 437 lacks becomes a unicode character key, which the line editors type by the rule
// stored text follows.
//
// Any code page 437 character can be typed by its code, as on a PC's numeric keypad: Alt and
// each of its three decimal digits (Alt-2 Alt-2 Alt-7 types code 227, pi; Alt-0 Alt-0 Alt-3
// a heart). Fewer digits end at the next key, which is then read as itself. The code of a
// printable character gives that character, 1 to 31 and 127 a coded character; 0 and codes
// above 255 give nothing. Under a locale
// whose character set is not UTF-8, each byte above 127 is the locale's character that the
// backend says (use_single_byte_charset) and becomes that character's code page 437 byte.
// A byte above 127 that is no character of the character set in use (not UTF-8 under UTF-8,
// a byte the single-byte character set leaves out) is what a terminal that sets the eighth
// bit for Alt sends: it is dropped, and take_meta_byte() says so.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace recordia {

// How long an Esc byte waits for the rest of an escape sequence before it counts as the Esc
// key alone. Terminals send a sequence in one write, so its bytes arrive well within this.
constexpr int kEscapeDelayMs = 35;

// The built-in table, for tests and for the terminfo merge.
struct KeySequence {
  std::string sequence;
  std::string key_text;
};
const std::vector<KeySequence>& builtin_key_sequences();

class KeyDecoder {
 public:
  // A decoder loaded with the built-in table.
  KeyDecoder();

  // Adds or replaces one table entry. Sequences must start with ESC and have at least two
  // bytes; other sequences are ignored (single bytes are decoded by fixed rules).
  void add_sequence(std::string_view sequence, std::string_view key_text);

  // The character set of a single-byte locale: high_bytes[b - 128] is the Unicode character
  // of byte b (0 where the byte stands for none). From then on bytes above 127 are read by it
  // instead of as UTF-8.
  void use_single_byte_charset(const std::array<char32_t, 128>& high_bytes);

  // Takes the next byte from the terminal; any keys it completes can then be taken.
  void add(std::uint8_t byte);

  // The escape delay has passed since the last byte: a lone ESC becomes the Esc key, a
  // complete but extendable sequence becomes its key, a partial one is dropped.
  void timeout();

  // True while bytes wait for more (the caller calls timeout() after kEscapeDelayMs).
  bool waiting() const { return !pending_.empty(); }

  // True once after a byte came that can only be an Alt key with the eighth bit set (see
  // above); false then until the next such byte.
  bool take_meta_byte() {
    const bool seen = meta_byte_;
    meta_byte_ = false;
    return seen;
  }

  bool has_key() const { return !keys_.empty(); }
  // The oldest decoded key text; has_key() must be true.
  std::string take_key();

 private:
  // What the pending escape bytes are, as far as the table knows.
  enum class Match { kNone, kPrefix, kExact, kExactAndPrefix };
  Match match(const std::string& bytes) const;
  void add_escape_byte(std::uint8_t byte);
  void add_utf8_byte(std::uint8_t byte);
  void add_plain_byte(std::uint8_t byte);
  void finish_utf8();
  // Queues the key of a typed character above ASCII.
  void add_typed_character(char32_t code_point);
  // Queues a key, after the character whose code was being typed, if any.
  void push_key(std::string key);
  // Queues the character of the code typed so far.
  void finish_code();
  // True when the pending bytes form the start of a CSI or SS3 sequence that is not over.
  bool unknown_sequence_goes_on() const;

  std::map<std::string, std::string, std::less<>> table_;
  std::string pending_;  // bytes of an escape sequence or of one UTF-8 character
  int utf8_needed_ = 0;  // continuation bytes the UTF-8 character still needs
  bool single_byte_charset_ = false;
  bool meta_byte_ = false;  // a byte came that is no character: an 8-bit Alt key
  std::array<char32_t, 128> high_bytes_{};
  std::string code_digits_;  // digits of a character's code typed with Alt so far
  std::deque<std::string> keys_;
};

}  // namespace recordia
