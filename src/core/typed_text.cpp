#include "core/typed_text.h"

#include "exchange/latin_letters.h"
#include "platform/key_text.h"

namespace recordia {

namespace {

constexpr int kNoticeRow = 25;

}  // namespace

std::optional<TypedText> typed_text(const std::string& key) {
  if (is_coded_character(key)) return TypedText{key.substr(2), false};
  if (!is_unicode_character(key)) return std::nullopt;
  TypedText typed;
  const LatinChanges changes = append_latin_cp437(std::string_view(key).substr(2), typed.bytes);
  typed.changed = changes.changed > 0 || changes.unknown > 0 || typed.bytes.empty();
  return typed;
}

std::string typing_notice_text(const std::string& bytes) {
  std::string text = "   Not in code page 437: typed as " + (bytes.empty() ? "nothing" : bytes) +
                     ". Alt and 3 digits type any code";
  if (text.size() > static_cast<std::size_t>(kScreenColumns)) text.resize(kScreenColumns);
  return text;
}

void TypingNotice::show(const TypedText& typed, int edited_row) {
  if (!typed.changed || edited_row == kNoticeRow) return;
  Screen& screen = ui_.console.screen();
  if (!showing_)
    for (int c = 1; c <= kScreenColumns; ++c)
      saved_[static_cast<std::size_t>(c - 1)] = screen.cell(kNoticeRow, c);
  showing_ = true;
  // Reverse colours, as a notice that is no part of the screen below it.
  const Attribute reverse{static_cast<std::uint8_t>(ui_.normal_colours.background & 15),
                          static_cast<std::uint8_t>(ui_.normal_colours.foreground & 7), false};
  const std::string text = typing_notice_text(typed.bytes);
  for (int c = 1; c <= kScreenColumns; ++c) {
    const std::size_t i = static_cast<std::size_t>(c - 1);
    screen.cell(kNoticeRow, c) =
        Cell{static_cast<std::uint8_t>(i < text.size() ? text[i] : ' '), reverse};
  }
  screen.touch();
}

void TypingNotice::take_away() {
  if (!showing_) return;
  showing_ = false;
  Screen& screen = ui_.console.screen();
  for (int c = 1; c <= kScreenColumns; ++c)
    screen.cell(kNoticeRow, c) = saved_[static_cast<std::size_t>(c - 1)];
  screen.touch();
}

}  // namespace recordia
