#include "platform/meta_key_notice.h"

namespace recordia {

bool term_is_multiplexer(std::string_view term) {
  return term.starts_with("screen") || term.starts_with("tmux");
}

bool MetaKeyNotice::meta_byte_arrived() {
  // given_ is never cleared, so later bytes return false even after a key has hidden the notice.
  if (!enabled_ || given_) return false;
  given_ = true;
  showing_ = true;
  return true;
}

bool MetaKeyNotice::key_delivered() {
  const bool was_showing = showing_;
  showing_ = false;
  return was_showing;
}

Screen MetaKeyNotice::shown(const Screen& model) const {
  Screen screen = model;
  if (!showing_) return screen;
  const Attribute reverse{0, 7, false};
  for (int column = 1; column <= kScreenColumns; ++column) {
    const std::size_t i = static_cast<std::size_t>(column - 1);
    screen.cell(kScreenRows, column) = Cell{
        static_cast<std::uint8_t>(i < kMetaKeyNotice.size() ? kMetaKeyNotice[i] : ' '), reverse};
  }
  screen.touch();
  return screen;
}

}  // namespace recordia
