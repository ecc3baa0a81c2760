#include "exchange/exchange_text.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <array>
#include <cstdio>
#include <memory>

#include "exchange/byte_scan.h"
#include "platform/cp437.h"

namespace recordia {

namespace {

// The UTF-8 form of every byte, built once.
struct Utf8Forms {
  std::array<std::string, 256> form;
  Utf8Forms() {
    for (int b = 0; b < 256; ++b) {
      auto byte = static_cast<std::uint8_t>(b);
      char32_t cp = b == 0 ? U' ' : b == 255 ? U'\u00A0' : cp437_to_unicode(byte);
      append_utf8(form[static_cast<std::size_t>(b)], cp);
    }
  }
};

const Utf8Forms& utf8_forms() {
  static const Utf8Forms forms;
  return forms;
}

bool printable_ascii(unsigned char ch) { return ch >= 0x20 && ch < 0x7F; }

// Accents removed, then Latin letters and signs written with ASCII.
icu::Transliterator* accent_remover() {
  static std::unique_ptr<icu::Transliterator> remover = [] {
    UErrorCode error = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
        "NFD; [:Nonspacing Mark:] Remove; NFC; Latin-ASCII", UTRANS_FORWARD, error));
    if (U_FAILURE(error)) t.reset();
    return t;
  }();
  return remover.get();
}

}  // namespace

void append_cp437_as_utf8(std::string& out, std::string_view bytes) {
  const Utf8Forms& forms = utf8_forms();
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Runs of printable ASCII are their own UTF-8 form.
    std::size_t start = i;
    while (i < bytes.size() && printable_ascii(static_cast<unsigned char>(bytes[i]))) ++i;
    out.append(bytes.data() + start, i - start);
    if (i < bytes.size()) out += forms.form[static_cast<unsigned char>(bytes[i++])];
  }
}

ToCp437 utf8_to_cp437(std::string_view utf8, std::string& out, Unmappable policy) {
  ToCp437 result;
  const auto* s = reinterpret_cast<const std::uint8_t*>(utf8.data());
  const auto length = static_cast<std::int32_t>(utf8.size());
  std::int32_t i = 0;
  auto replace = [&](char32_t cp, const std::string& with) {
    if (result.replaced++ == 0) result.first_replaced = cp;
    out += with;
  };
  while (i < length) {
    if (printable_ascii(s[i])) {
      std::int32_t start = i;
      while (i + 8 <= length) {
        std::uint64_t word = byte_scan::load(utf8.data() + i);
        std::uint64_t stop = byte_scan::not_printable_mask(word) | byte_scan::byte_mask(word, '"');
        if (stop != 0) {
          i += static_cast<std::int32_t>(byte_scan::first_marked(stop));
          break;
        }
        i += 8;
      }
      while (i < length && printable_ascii(s[i]) && s[i] != '"') ++i;
      out.append(utf8.data() + start, static_cast<std::size_t>(i - start));
      if (i < length && s[i] == '"') {
        out += '\'';
        ++i;
      }
      continue;
    }
    UChar32 cp;
    U8_NEXT(s, i, length, cp);
    if (cp < 0) {
      if (policy == Unmappable::refuse) {
        result.status = ToCp437::Status::not_utf8;
        return result;
      }
      replace(U'\uFFFD', "?");
      continue;
    }
    if (std::optional<std::uint8_t> byte = unicode_to_cp437(static_cast<char32_t>(cp))) {
      out += static_cast<char>(*byte);
      continue;
    }
    if (policy == Unmappable::refuse) {
      result.status = ToCp437::Status::no_such_character;
      result.refused = static_cast<char32_t>(cp);
      return result;
    }
    replace(static_cast<char32_t>(cp), nearest_cp437(static_cast<char32_t>(cp)));
  }
  return result;
}

std::string nearest_cp437(char32_t code_point) {
  icu::Transliterator* remover = accent_remover();
  if (!remover || code_point < 0x80) return "?";
  icu::UnicodeString text(static_cast<UChar32>(code_point));
  remover->transliterate(text);
  std::string utf8;
  text.toUTF8String(utf8);
  std::string out;
  ToCp437 converted = utf8_to_cp437(utf8, out, Unmappable::refuse);
  if (converted.status != ToCp437::Status::ok || out.empty()) return "?";
  return out;
}

std::string describe_character(char32_t code_point) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code_point));
  std::string out = text;
  if (code_point >= 0xA0 && code_point <= 0x10FFFF && code_point != 0xFFFD &&
      !(code_point >= 0xD800 && code_point <= 0xDFFF)) {
    out += " \"";
    append_utf8(out, code_point);
    out += '"';
  }
  return out;
}

}  // namespace recordia
