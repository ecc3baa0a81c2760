// What typing puts into a line, shared by the line input and the line editor: the bytes of a
// typed character, and the notice on row 25 when a character code page 437 lacks was written
// otherwise.
//
// A character of code page 437 arrives as its byte and is typed as it stands. A character typed
// by its code (Alt and three digits, or the glyph of a control code: key_text.h) is that byte,
// the glyphs of 1 to 31 and 127 included. A character that code page 437 lacks is written by
// the rule that imported text follows (exchange/latin_letters.h), each typed character on its
// own: its Latin letters without accents (ø as o, ł as l, œ as oe, Greek ι as i), or "?" when
// it has no Latin form.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/ui.h"
#include "platform/screen.h"

namespace recordia {

struct TypedText {
  std::string bytes;     // code page 437
  bool changed = false;  // a character code page 437 lacks, written otherwise
};

// The text a typed-character key types (is_coded_character, is_unicode_character); nothing
// for any other key.
std::optional<TypedText> typed_text(const std::string& key);

// The text of the notice for a character written as bytes, at most 80 columns.
std::string typing_notice_text(const std::string& bytes);

// The notice on row 25: shown over the row (the cells under it are kept) until the next key,
// which takes it away again, as does the end of the edit.
class TypingNotice {
 public:
  explicit TypingNotice(Ui ui) : ui_(ui) {}
  TypingNotice(const TypingNotice&) = delete;
  TypingNotice& operator=(const TypingNotice&) = delete;
  ~TypingNotice() { take_away(); }

  // Shows the notice for a typed text that was changed; nothing when it was not, or when the
  // edit itself is on row 25. The cursor stays where it is.
  void show(const TypedText& typed, int edited_row);
  // Puts row 25 back as it was, when the notice shows.
  void take_away();

 private:
  Ui ui_;
  bool showing_ = false;
  std::array<Cell, kScreenColumns> saved_{};
};

}  // namespace recordia
