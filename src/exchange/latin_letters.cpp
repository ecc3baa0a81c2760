#include "exchange/latin_letters.h"

#include <unicode/translit.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>

#include "exchange/exchange_text.h"
#include "platform/cp437.h"

namespace recordia {

namespace {

bool plain_ascii(unsigned char ch) { return ch >= 0x20 && ch < 0x7F && ch != '"'; }

// Any script to Latin letters, then those letters without accents.
icu::Transliterator* to_latin() {
  static std::unique_ptr<icu::Transliterator> transliterator = [] {
    UErrorCode error = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(
        icu::Transliterator::createInstance("Any-Latin; Latin-ASCII", UTRANS_FORWARD, error));
    if (U_FAILURE(error)) t.reset();
    return t;
  }();
  return transliterator.get();
}

// True when a code point is a letter or mark of a script other than Latin.
bool other_script(UChar32 cp) {
  UErrorCode error = U_ZERO_ERROR;
  UScriptCode script = uscript_getScript(cp, &error);
  return U_SUCCESS(error) && script != USCRIPT_LATIN && script != USCRIPT_COMMON &&
         script != USCRIPT_INHERITED && script != USCRIPT_UNKNOWN;
}

// Appends one character of a Latin text; counts what it changes.
void append_latin_character(char32_t cp, std::string& out, LatinChanges& changes) {
  if (cp == U'"') {
    out += '\'';
  } else if (cp == U'\t') {
    out += ' ';
  } else if (std::optional<std::uint8_t> byte = unicode_to_cp437(cp); byte && cp >= 0x20) {
    out += static_cast<char>(*byte);
  } else if (std::string nearest = cp < 0x80 ? "?" : nearest_cp437(cp); nearest != "?") {
    out += nearest;
    ++changes.changed;
  } else {
    out += '?';
    if (changes.unknown++ == 0) changes.first_unknown = cp;
  }
}

// Decodes UTF-8 and hands each code point (U+FFFD for a byte that is not UTF-8) to take.
template <class Take>
void each_code_point(std::string_view utf8, Take take) {
  const auto* s = reinterpret_cast<const std::uint8_t*>(utf8.data());
  const auto length = static_cast<std::int32_t>(utf8.size());
  std::int32_t i = 0;
  while (i < length) {
    UChar32 cp;
    U8_NEXT(s, i, length, cp);
    take(cp < 0 ? U'\uFFFD' : static_cast<char32_t>(cp));
  }
}

}  // namespace

bool is_latin_text(std::string_view utf8) {
  bool latin = true;
  each_code_point(utf8,
                  [&](char32_t cp) { latin = latin && !other_script(static_cast<UChar32>(cp)); });
  return latin;
}

LatinChanges append_latin_cp437(std::string_view utf8, std::string& out) {
  LatinChanges changes;
  std::size_t plain = 0;
  while (plain < utf8.size() && plain_ascii(static_cast<unsigned char>(utf8[plain]))) ++plain;
  out.append(utf8.data(), plain);
  if (plain == utf8.size()) return changes;
  utf8.remove_prefix(plain);

  bool transliterate = false;
  int non_ascii = 0;
  // Letters of another script are transliterated when one of them is not in code page 437:
  // a text that code page 437 shows whole (a Greek letter of its own among Latin ones) stays.
  each_code_point(utf8, [&](char32_t cp) {
    if (cp >= 0x80) ++non_ascii;
    if (other_script(static_cast<UChar32>(cp)))
      transliterate = transliterate || !unicode_to_cp437(cp);
  });
  icu::Transliterator* latin = to_latin();
  if (transliterate && latin) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
    latin->transliterate(text);
    std::string latin_utf8;
    text.toUTF8String(latin_utf8);
    LatinChanges rest;
    each_code_point(latin_utf8, [&](char32_t cp) { append_latin_character(cp, out, rest); });
    // Every character outside ASCII was written otherwise, or became "?".
    changes.changed = std::max(0, non_ascii - rest.unknown);
    changes.unknown = rest.unknown;
    changes.first_unknown = rest.first_unknown;
    return changes;
  }
  each_code_point(utf8, [&](char32_t cp) { append_latin_character(cp, out, changes); });
  return changes;
}

}  // namespace recordia
