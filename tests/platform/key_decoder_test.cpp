#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/key_text.h"

namespace recordia {
namespace {

// A key is compared as text: extended keys are built from a scan code here, ordinary ones are a
// string of one code page 437 character from ch().
std::string ext(char scan_code) { return extended_key(scan_code); }
std::string ch(char c) { return std::string(1, c); }

// Feeds the bytes, then lets the escape delay pass when asked, and collects the keys.
std::vector<std::string> decode(KeyDecoder& decoder, const std::string& bytes, bool timeout) {
  // Plain char may be signed, so the cast is needed to turn a byte such as \xC3 into 195 and not a
  // negative number.
  for (char b : bytes) decoder.add(static_cast<std::uint8_t>(b));
  // The delay can pass only after the last byte of a call. To place it between bytes, call
  // decode() again on the same decoder, as the Esc delay test does.
  if (timeout) decoder.timeout();
  std::vector<std::string> keys;
  while (decoder.has_key()) keys.push_back(decoder.take_key());
  // Draining until the queue is empty makes a surplus key show up as a longer list, and keeps the
  // order of arrival part of the comparison.
  return keys;
}

struct Case {
  const char* what;
  // A hex escape takes in every hex digit that follows it, so ESC before c, d, a or b is written
  // as two literals: "\x1b" "d". Bytes containing NUL need an explicit length, as in
  // std::string("a\0b", 3), or the string would end at the NUL.
  std::string bytes;
  bool timeout;  // the escape delay passes after the bytes
  // An empty list means that the bytes must produce no key at all.
  std::vector<std::string> keys;
};

// The keys every terminal in use must deliver, with the bytes each one sends for them.
const std::vector<Case> kTerminalKeys = {
    {"F1 xterm/tmux/screen", "\x1bOP", false, {ext(scan::kF1)}},
    {"F1 Linux console", "\x1b[[A", false, {ext(scan::kF1)}},
    {"F1 rxvt/PuTTY", "\x1b[11~", false, {ext(scan::kF1)}},
    {"Shift-F1 xterm/tmux", "\x1b[1;2P", false, {ext(scan::kShiftF1)}},
    {"Shift-F1 Linux console", "\x1b[25~", false, {ext(scan::kShiftF1)}},
    {"Home xterm", "\x1bOH", false, {ext(scan::kHome)}},
    {"Home tmux/screen/linux", "\x1b[1~", false, {ext(scan::kHome)}},
    {"Home CSI H", "\x1b[H", false, {ext(scan::kHome)}},
    {"Home rxvt", "\x1b[7~", false, {ext(scan::kHome)}},
    {"End xterm", "\x1bOF", false, {ext(scan::kEnd)}},
    {"End tmux/screen/linux", "\x1b[4~", false, {ext(scan::kEnd)}},
    {"End CSI F", "\x1b[F", false, {ext(scan::kEnd)}},
    {"End rxvt", "\x1b[8~", false, {ext(scan::kEnd)}},
    {"Up SS3", "\x1bOA", false, {ext(scan::kUp)}},
    {"Up CSI", "\x1b[A", false, {ext(scan::kUp)}},
    {"Down SS3", "\x1bOB", false, {ext(scan::kDown)}},
    {"Down CSI", "\x1b[B", false, {ext(scan::kDown)}},
    {"Right SS3", "\x1bOC", false, {ext(scan::kRight)}},
    {"Right CSI", "\x1b[C", false, {ext(scan::kRight)}},
    {"Left SS3", "\x1bOD", false, {ext(scan::kLeft)}},
    {"Left CSI", "\x1b[D", false, {ext(scan::kLeft)}},
    {"PgUp", "\x1b[5~", false, {ext(scan::kPgUp)}},
    {"PgDn", "\x1b[6~", false, {ext(scan::kPgDn)}},
    {"Ins", "\x1b[2~", false, {ext(scan::kIns)}},
    {"Del", "\x1b[3~", false, {ext(scan::kDel)}},
    {"Ctrl-End xterm/tmux", "\x1b[1;5F", false, {ext(scan::kCtrlEnd)}},
    {"Shift-Tab", "\x1b[Z", false, {ext(scan::kShiftTab)}},
    {"Shift-Tab Linux console", "\x1b\t", false, {ext(scan::kShiftTab)}},
    {"Alt-o", "\x1bo", false, {ext(scan::kAltO)}},
    {"Alt-O waits for the delay (ESC O starts SS3)", "\x1bO", true, {ext(scan::kAltO)}},
    {"Alt-s", "\x1bs", false, {ext(scan::kAltS)}},
    {"Alt-S", "\x1bS", false, {ext(scan::kAltS)}},
    {"Alt-d",
     "\x1b"
     "d",
     false,
     {ext(scan::kAltD)}},
    {"Alt-D",
     "\x1b"
     "D",
     false,
     {ext(scan::kAltD)}},
    {"Alt-l", "\x1bl", false, {ext(scan::kAltL)}},
    {"Alt-L", "\x1bL", false, {ext(scan::kAltL)}},
    {"Alt-x", "\x1bx", false, {ext(scan::kAltX)}},
    {"Alt-X", "\x1bX", false, {ext(scan::kAltX)}},
    {"Alt-c",
     "\x1b"
     "c",
     false,
     {ext(scan::kAltC)}},
    {"Alt-C",
     "\x1b"
     "C",
     false,
     {ext(scan::kAltC)}},
};

// None of these sequences may leave bytes pending. Where one is also the start of a longer one, as
// ESC O is, the row lets the delay pass so that the decoder has to settle it.
TEST(KeyDecoderTest, DeliversEveryExtendedKeyOfEachTerminal) {
  for (const Case& c : kTerminalKeys) {
    KeyDecoder decoder;
    EXPECT_EQ(decode(decoder, c.bytes, c.timeout), c.keys) << c.what;
    EXPECT_FALSE(decoder.waiting()) << c.what;
  }
}

const std::vector<Case> kOrdinaryKeys = {
    {"letters and digits", "aZ7", false, {ch('a'), ch('Z'), ch('7')}},
    {"Backspace as 8", "\x08", false, {ch(kBackspace)}},
    {"Backspace as 127", "\x7f", false, {ch(kBackspace)}},
    {"Enter as 13", "\r", false, {ch(kEnter)}},
    {"Enter as 10", "\n", false, {ch(kEnter)}},
    {"Tab", "\t", false, {ch(kTab)}},
    {"Ctrl-Space (NUL) is ignored", std::string("a\0b", 3), false, {ch('a'), ch('b')}},
    {"typed u-umlaut is 129", "\xC3\xBC", false, {ch('\x81')}},
    {"typed box line is 196", "\xE2\x94\x80", false, {ch('\xC4')}},
    {"typed full block is 219", "\xE2\x96\x88", false, {ch('\xDB')}},
    {"typed no-break space is 255", "\xC2\xA0", false, {ch('\xFF')}},
    {"no code page 437 form (euro): its UTF-8 for the line editors",
     "a\xE2\x82\xAC"
     "b",
     false,
     {ch('a'), unicode_character("\xE2\x82\xAC"), ch('b')}},
    {"a four-byte character too",
     "\xF0\x9F\x98\x80"
     "x",
     false,
     {unicode_character("\xF0\x9F\x98\x80"), ch('x')}},
    {"control glyph (left arrow = 27) is typed, not Esc",
     "\xE2\x86\x90",
     false,
     {coded_character(27)}},
    {"the note glyph is 13 typed, not Enter", "\xE2\x99\xAA", false, {coded_character(13)}},
    {"a burst of keys", "ab\x1b[A\r", false, {ch('a'), ch('b'), ext(scan::kUp), ch(kEnter)}},
};

TEST(KeyDecoderTest, DecodesOrdinaryKeysAndTypedUtf8) {
  for (const Case& c : kOrdinaryKeys) {
    KeyDecoder decoder;
    EXPECT_EQ(decode(decoder, c.bytes, c.timeout), c.keys) << c.what;
  }
}

// Alt and the three digits of a code type that character, as on a PC's numeric keypad.
TEST(KeyDecoderTest, AltAndThreeDigitsTypeTheCharacterOfThatCode) {
  auto alt = [](const std::string& digits) {
    std::string bytes;
    for (char d : digits) bytes += std::string("\x1b") + d;
    return bytes;
  };
  const std::vector<Case> cases = {
      {"227, pi", alt("227"), false, {ch('\xE3')}},
      {"065, a letter as itself", alt("065"), false, {ch('A')}},
      {"196, a line", alt("196"), false, {ch('\xC4')}},
      {"255", alt("255"), false, {ch('\xFF')}},
      {"001, the smiling face", alt("001"), false, {coded_character(1)}},
      {"013, the note, is no Enter", alt("013"), false, {coded_character(13)}},
      {"027, the left arrow, is no Esc", alt("027"), false, {coded_character(27)}},
      {"127, the house", alt("127"), false, {coded_character(127)}},
      {"fewer digits end at the next key", alt("65") + "x", false, {ch('A'), ch('x')}},
      {"or at an Alt key",
       alt("3") + "\x1b"
                  "d",
       false,
       {coded_character(3), ext(scan::kAltD)}},
      {"or at a lone Esc", alt("9") + "\x1b", true, {coded_character(9), ch(kEsc)}},
      {"two codes in a row", alt("001002"), false, {coded_character(1), coded_character(2)}},
      {"000 is no character", alt("000") + "x", false, {ch('x')}},
      {"above 255 is no character", alt("256") + "x", false, {ch('x')}},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    EXPECT_EQ(decode(decoder, c.bytes, c.timeout), c.keys) << c.what;
  }
}

// ISO 8859-1: every byte above 127 is the character of the same number.
std::array<char32_t, 128> latin1() {
  std::array<char32_t, 128> table{};
  // Index i stands for byte 0x80 + i. Byte 0xE9 is therefore found at index 0x69 and maps to
  // U+00E9, which code page 437 has at 0x82.
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<char32_t>(0x80 + i);
  return table;
}

TEST(KeyDecoderTest, BytesOfASingleByteLocaleAreItsCharacters) {
  const std::vector<Case> cases = {
      {"e acute", "\xE9", false, {ch('\x82')}},
      {"capital U umlaut", "\xDC", false, {ch('\x9A')}},
      {"degree sign", "\xB0", false, {ch('\xF8')}},
      {"o slash, which code page 437 lacks, for the line editors",
       "\xF8q",
       false,
       {unicode_character("\xC3\xB8"), ch('q')}},
      {"a byte the locale has no character for is dropped", "\x81q", false, {ch('q')}},
      {"two bytes are two characters, never one of UTF-8",
       "\xC4\xA3\xE9",
       false,
       {ch('\x8E'), ch('\x9C'), ch('\x82')}},
      {"Alt keys as Esc and a letter", "\x1bx", false, {ext(scan::kAltX)}},
      {"ASCII as ever", "aZ\r", false, {ch('a'), ch('Z'), ch(kEnter)}},
  };
  std::array<char32_t, 128> charset = latin1();
  charset[0x81 - 0x80] = 0;
  for (const Case& c : cases) {
    KeyDecoder decoder;
    decoder.use_single_byte_charset(charset);
    EXPECT_EQ(decode(decoder, c.bytes, c.timeout), c.keys) << c.what;
  }
}

TEST(KeyDecoderTest, TellsTheBytesThatCanOnlyBeAnEightBitAltKey) {
  struct MetaCase {
    const char* what;
    std::string bytes;
    bool single_byte;  // the locale's character set is ASCII, not UTF-8
    bool meta;
    std::vector<std::string> keys;
  };
  const std::vector<MetaCase> cases = {
      {"Alt-d from an 8-bit terminal, under UTF-8", "\xE4", false, true, {}},
      {"Alt-s then a letter, under UTF-8", "\xF3q", false, true, {ch('q')}},
      {"a byte no UTF-8 character starts with", "\xFF", false, true, {}},
      {"a stray continuation byte", "\x80", false, true, {}},
      {"Alt-d under an ASCII locale", "\xE4", true, true, {}},
      {"a typed a umlaut is a character", "\xC3\xA4", false, false, {ch('\x84')}},
      {"a character code page 437 lacks is no Alt key",
       "\xE2\x82\xAC",
       false,
       false,
       {unicode_character("\xE2\x82\xAC")}},
      {"Alt as Esc and a letter",
       "\x1b"
       "d",
       false,
       false,
       {ext(scan::kAltD)}},
      {"ASCII", "abc", false, false, {ch('a'), ch('b'), ch('c')}},
  };
  for (const MetaCase& c : cases) {
    KeyDecoder decoder;
    if (c.single_byte) decoder.use_single_byte_charset({});
    EXPECT_EQ(decode(decoder, c.bytes, true), c.keys) << c.what;
    EXPECT_EQ(decoder.take_meta_byte(), c.meta) << c.what;
    EXPECT_FALSE(decoder.take_meta_byte()) << c.what << ": told once";
  }
}

const std::vector<Case> kEscapeAndDamage = {
    {"Esc alone after the delay", "\x1b", true, {ch(kEsc)}},
    {"Esc twice", "\x1b\x1b", true, {ch(kEsc), ch(kEsc)}},
    {"Esc then an arrow", "\x1b\x1b[B", false, {ch(kEsc), ext(scan::kDown)}},
    {"unknown CSI (Ctrl-Up) is swallowed", "\x1b[1;5Ax", false, {ch('x')}},
    {"unknown CSI with ~ is swallowed", "\x1b[200~y", false, {ch('y')}},
    {"unknown SS3 is swallowed", "\x1bOqz", false, {ch('z')}},
    {"unknown Linux F-key is swallowed", "\x1b[[Ez", false, {ch('z')}},
    {"unused Alt key is swallowed",
     "\x1b"
     "a"
     "b",
     false,
     {ch('b')}},
    {"an over-long CSI is swallowed whole",
     "\x1b[" + std::string(100, '1') + "~k",
     false,
     {ch('k')}},
    {"a broken-off CSI then a key", "\x1b[1\x1b[C", false, {ext(scan::kRight)}},
    {"a sequence cut short by the delay is dropped", "\x1b[1;", true, {}},
    {"ESC [ alone is dropped", "\x1b[", true, {}},
    {"UTF-8 cut short is dropped", "\xC3", true, {}},
    {"UTF-8 broken by a letter keeps the letter", "\xC3q", false, {ch('q')}},
    {"stray continuation byte is dropped", "\x80\xBFq", false, {ch('q')}},
    {"overlong UTF-8 is dropped", "\xE0\x80\xAFq", false, {ch('q')}},
    {"UTF-16 surrogate is dropped", "\xED\xA0\x80q", false, {ch('q')}},
};

TEST(KeyDecoderTest, TellsEscFromSequencesAndSwallowsTheUnknown) {
  for (const Case& c : kEscapeAndDamage) {
    KeyDecoder decoder;
    EXPECT_EQ(decode(decoder, c.bytes, c.timeout), c.keys) << c.what;
    // After swallowed or cut-off input the decoder must be back at its start, or the next key
    // would be read as part of the old sequence.
    EXPECT_FALSE(decoder.waiting()) << c.what;
  }
}

// One decoder runs through all the steps, so each decode() call continues from what the previous
// one left pending.
TEST(KeyDecoderTest, EscWaitsForTheDelayBeforeItCounts) {
  KeyDecoder decoder;
  EXPECT_TRUE(decode(decoder, "\x1b", false).empty());
  EXPECT_TRUE(decoder.waiting());
  // The rest of the sequence arriving before the delay makes it one key, not Esc.
  EXPECT_EQ(decode(decoder, "OP", false), std::vector<std::string>{ext(scan::kF1)});
  // ESC O is both Alt-O and the start of an SS3 sequence such as F1, so it has to be held like a
  // lone ESC.
  EXPECT_TRUE(decode(decoder, "\x1bO", false).empty());
  EXPECT_TRUE(decoder.waiting());
  // No new bytes arrive here: the passing delay alone turns the held ESC O into Alt-O.
  EXPECT_EQ(decode(decoder, "", true), std::vector<std::string>{ext(scan::kAltO)});
  // Too short a delay would split a sequence whose bytes arrive apart; too long a one would make
  // the Esc key feel slow.
  EXPECT_GE(kEscapeDelayMs, 10);
  EXPECT_LE(kEscapeDelayMs, 100);
}

TEST(KeyDecoderTest, TerminfoSequencesJoinAndOverrideTheTable) {
  KeyDecoder decoder;
  decoder.add_sequence("\x1b[[Z", ext(scan::kF1));
  decoder.add_sequence("\x1b[11~", ext(scan::kShiftF1));
  decoder.add_sequence("\x7f", ext(scan::kDel));  // not an escape sequence: ignored
  decoder.add_sequence("\x1b", ext(scan::kDel));  // too short: ignored
  EXPECT_EQ(
      decode(decoder, "\x1b[[Z\x1b[11~\x7f\x1b", true),
      (std::vector<std::string>{ext(scan::kF1), ext(scan::kShiftF1), ch(kBackspace), ch(kEsc)}));
}

// An entry of one byte would capture the Esc key itself, and one not starting with ESC would
// capture typed text.
TEST(KeyDecoderTest, BuiltInTableHasOnlyEscapeSequencesOfExtendedKeys) {
  for (const KeySequence& entry : builtin_key_sequences()) {
    EXPECT_GE(entry.sequence.size(), 2u);
    EXPECT_EQ(entry.sequence[0], '\x1b');
    EXPECT_TRUE(is_extended(entry.key_text));
  }
}

}  // namespace
}  // namespace recordia
