#include "platform/key_decoder.h"

#include "platform/cp437.h"
#include "platform/key_text.h"

namespace recordia {

namespace {

constexpr std::uint8_t kEscByte = 27;
// An escape sequence longer than this is no key of any terminal: it is dropped.
constexpr std::size_t kLongestSequence = 32;
// The digits of a character's code typed with Alt.
constexpr std::size_t kCodeDigits = 3;

std::string esc(std::string_view rest) { return "\x1b" + std::string(rest); }

bool is_csi_parameter_or_intermediate(std::uint8_t b) { return b >= 0x20 && b <= 0x3F; }
bool is_final_byte(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool is_printable_ascii(std::uint8_t b) { return b >= 0x20 && b <= 0x7E; }

}  // namespace

const std::vector<KeySequence>& builtin_key_sequences() {
  static const std::vector<KeySequence> table = [] {
    std::vector<KeySequence> t;
    auto add = [&t](std::string_view rest, char scan_code) {
      t.push_back({esc(rest), extended_key(scan_code)});
    };
    // Function keys: xterm and tmux (SS3), rxvt and PuTTY, the Linux console.
    add("OP", scan::kF1);
    add("[11~", scan::kF1);
    add("[[A", scan::kF1);
    add("[1;2P", scan::kShiftF1);  // xterm, tmux
    add("O2P", scan::kShiftF1);    // older xterm
    add("[25~", scan::kShiftF1);   // Linux console
    // Alt and a letter arrive as ESC and the letter, in either case.
    for (auto [letter, scan_code] :
         {std::pair{'o', scan::kAltO}, std::pair{'s', scan::kAltS}, std::pair{'d', scan::kAltD},
          std::pair{'l', scan::kAltL}, std::pair{'x', scan::kAltX}, std::pair{'c', scan::kAltC},
          std::pair{'u', scan::kAltU}}) {
      add(std::string(1, letter), scan_code);
      add(std::string(1, static_cast<char>(letter - 'a' + 'A')), scan_code);
    }
    // Cursor keys in normal and application mode.
    add("[A", scan::kUp);
    add("OA", scan::kUp);
    add("[B", scan::kDown);
    add("OB", scan::kDown);
    add("[C", scan::kRight);
    add("OC", scan::kRight);
    add("[D", scan::kLeft);
    add("OD", scan::kLeft);
    // The editing block.
    add("[H", scan::kHome);
    add("OH", scan::kHome);
    add("[1~", scan::kHome);
    add("[7~", scan::kHome);
    add("[F", scan::kEnd);
    add("OF", scan::kEnd);
    add("[4~", scan::kEnd);
    add("[8~", scan::kEnd);
    add("[5~", scan::kPgUp);
    add("[6~", scan::kPgDn);
    add("[2~", scan::kIns);
    add("[3~", scan::kDel);
    add("[1;5F", scan::kCtrlEnd);  // xterm, tmux
    add("O5F", scan::kCtrlEnd);    // older xterm
    add("[4;5~", scan::kCtrlEnd);
    add("[8^", scan::kCtrlEnd);  // rxvt
    add("[Z", scan::kShiftTab);
    add("\t", scan::kShiftTab);  // Linux console
    return t;
  }();
  return table;
}

KeyDecoder::KeyDecoder() {
  for (const KeySequence& entry : builtin_key_sequences())
    add_sequence(entry.sequence, entry.key_text);
}

void KeyDecoder::add_sequence(std::string_view sequence, std::string_view key_text) {
  if (sequence.size() < 2 || sequence[0] != '\x1b' || sequence.size() > kLongestSequence) return;
  table_[std::string(sequence)] = std::string(key_text);
}

KeyDecoder::Match KeyDecoder::match(const std::string& bytes) const {
  auto it = table_.lower_bound(bytes);
  bool exact = it != table_.end() && it->first == bytes;
  if (exact) ++it;
  bool prefix = it != table_.end() && it->first.size() > bytes.size() &&
                it->first.compare(0, bytes.size(), bytes) == 0;
  if (exact) return prefix ? Match::kExactAndPrefix : Match::kExact;
  return prefix ? Match::kPrefix : Match::kNone;
}

std::string KeyDecoder::take_key() {
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void KeyDecoder::add(std::uint8_t byte) {
  if (!pending_.empty() && static_cast<std::uint8_t>(pending_[0]) == kEscByte)
    add_escape_byte(byte);
  else if (utf8_needed_ > 0)
    add_utf8_byte(byte);
  else
    add_plain_byte(byte);
}

void KeyDecoder::add_plain_byte(std::uint8_t byte) {
  if (byte == kEscByte) {
    pending_.assign(1, '\x1b');
  } else if (byte == 127 || byte == 8) {
    push_key(std::string(1, kBackspace));
  } else if (byte == 13 || byte == 10) {
    push_key(std::string(1, kEnter));
  } else if (byte == 0) {
    // Ctrl-Space sends NUL, which would read as the start of an extended key: ignored.
  } else if (byte < 0x80) {
    push_key(std::string(1, static_cast<char>(byte)));
  } else if (single_byte_charset_) {
    if (high_bytes_[byte - 0x80] == 0) meta_byte_ = true;
    add_typed_character(high_bytes_[byte - 0x80]);
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    utf8_needed_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    pending_.assign(1, static_cast<char>(byte));
  } else {
    meta_byte_ = true;  // no UTF-8 character starts with this byte: dropped
  }
}

void KeyDecoder::add_utf8_byte(std::uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {
    // The character broke off, so its first byte stood alone: drop it and read this byte
    // afresh.
    meta_byte_ = true;
    pending_.clear();
    utf8_needed_ = 0;
    add(byte);
    return;
  }
  pending_ += static_cast<char>(byte);
  if (--utf8_needed_ == 0) finish_utf8();
}

void KeyDecoder::finish_utf8() {
  auto lead = static_cast<std::uint8_t>(pending_[0]);
  char32_t cp = pending_.size() == 2   ? lead & 0x1Fu
                : pending_.size() == 3 ? lead & 0x0Fu
                                       : lead & 0x07u;
  for (std::size_t i = 1; i < pending_.size(); ++i)
    cp = (cp << 6) | (static_cast<std::uint8_t>(pending_[i]) & 0x3Fu);
  bool well_formed = (pending_.size() == 2) ||
                     (pending_.size() == 3 && cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) ||
                     (pending_.size() == 4 && cp >= 0x10000 && cp <= 0x10FFFF);
  pending_.clear();
  if (well_formed) add_typed_character(cp);
}

void KeyDecoder::add_typed_character(char32_t code_point) {
  if (code_point < 0x80) return;  // only characters above ASCII come here; 0 is none
  std::optional<std::uint8_t> byte = unicode_to_cp437(code_point);
  if (!byte) {
    std::string utf8;
    append_utf8(utf8, code_point);
    push_key(unicode_character(utf8));
  } else if (*byte < 32 || *byte == 127) {
    // A glyph of a control code (a typed arrow is code 27, Esc) would act as that key.
    push_key(coded_character(*byte));
  } else {
    push_key(std::string(1, static_cast<char>(*byte)));
  }
}

void KeyDecoder::push_key(std::string key) {
  if (!code_digits_.empty()) finish_code();
  keys_.push_back(std::move(key));
}

void KeyDecoder::finish_code() {
  const int code = std::stoi(code_digits_);
  code_digits_.clear();
  if (code < 1 || code > 255) return;  // no character
  const auto byte = static_cast<unsigned char>(code);
  if (byte < 32 || byte == 127)
    keys_.push_back(coded_character(byte));
  else
    keys_.emplace_back(1, static_cast<char>(byte));
}

void KeyDecoder::use_single_byte_charset(const std::array<char32_t, 128>& high_bytes) {
  single_byte_charset_ = true;
  high_bytes_ = high_bytes;
}

bool KeyDecoder::unknown_sequence_goes_on() const {
  return pending_.size() >= 2 && pending_[1] == '[';
}

void KeyDecoder::add_escape_byte(std::uint8_t byte) {
  std::string candidate = pending_ + static_cast<char>(byte);
  Match m = match(candidate);
  if (m == Match::kExact) {
    push_key(table_.find(candidate)->second);
    pending_.clear();
    return;
  }
  if (m == Match::kPrefix || m == Match::kExactAndPrefix) {
    pending_ = std::move(candidate);
    return;
  }
  // The table knows no key that starts with these bytes.
  if (pending_.size() == 1) {
    if (byte >= '0' && byte <= '9') {
      // Alt and a digit: one digit of a character's code.
      pending_.clear();
      code_digits_ += static_cast<char>(byte);
      if (code_digits_.size() == kCodeDigits) finish_code();
      return;
    }
    if (byte == kEscByte) {
      push_key(std::string(1, kEsc));  // Esc twice: the first one stands alone
      return;
    }
    pending_.clear();  // Alt and a key the system does not use: swallowed
    return;
  }
  if (unknown_sequence_goes_on() && is_csi_parameter_or_intermediate(byte)) {
    // An unknown control sequence: read to its end (keeping no more than a key's length).
    if (candidate.size() <= kLongestSequence) pending_ = std::move(candidate);
    return;
  }
  if (is_final_byte(byte) || (!unknown_sequence_goes_on() && is_printable_ascii(byte))) {
    pending_.clear();  // the end of an unknown sequence: swallowed whole
    return;
  }
  // A byte that cannot belong to the sequence: what came before is complete or dropped,
  // and the byte is read afresh.
  if (auto it = table_.find(pending_); it != table_.end()) push_key(it->second);
  pending_.clear();
  add(byte);
}

void KeyDecoder::timeout() {
  if (utf8_needed_ > 0) {
    utf8_needed_ = 0;
    meta_byte_ = true;  // a first byte of UTF-8 that nothing followed
  } else if (pending_.size() == 1) {
    push_key(std::string(1, kEsc));
  } else if (auto it = table_.find(pending_); it != table_.end()) {
    push_key(it->second);
  }
  pending_.clear();
}

}  // namespace recordia
