// The notice that Alt keys come as 8-bit characters. Under a terminal multiplexer (screen,
// tmux) inside an xterm that sends Alt-x as x with the eighth bit set, the program's request
// for Esc before Alt keys never reaches the outer terminal. A byte that can only be such an
// Alt key is then dropped, and the first one in a run shows this notice on row 25 until the
// next key, over the screen as the program drew it (the screen model is not changed).
#pragma once

#include <string_view>

#include "platform/screen.h"

namespace recordia {

// The text of the notice, which fits row 25.
inline constexpr std::string_view kMetaKeyNotice =
    "   Alt came as an 8-bit character: set metaSendsEscape, see man recordia";

// True when TERM names a terminal multiplexer: screen or tmux, in any of their variants.
bool term_is_multiplexer(std::string_view term);

class MetaKeyNotice {
 public:
  // The notice shows only under a terminal multiplexer (see term_is_multiplexer).
  explicit MetaKeyNotice(bool multiplexer) : enabled_(multiplexer) {}

  // A byte came that can only be an 8-bit Alt key. Returns true when the notice starts to
  // show, which happens once in a run.
  bool meta_byte_arrived();
  // A key reached the program: the notice, if it shows, is gone. Returns true when it was
  // showing.
  bool key_delivered();
  bool showing() const { return showing_; }

  // The screen to show: the model, with the notice over row 25 in reverse colours while it
  // shows.
  Screen shown(const Screen& model) const;

 private:
  bool enabled_;
  bool given_ = false;
  bool showing_ = false;
};

}  // namespace recordia
