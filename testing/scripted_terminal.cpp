#include "testing/scripted_terminal.h"

#include <cmath>

#include "platform/jumps.h"
#include "platform/key_decoder.h"

namespace recordia {

void ScriptedTerminal::type(std::string_view keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == '\0' && i + 1 < keys.size()) {
      key(std::string(keys.substr(i, 2)));
      ++i;
    } else {
      key(std::string(1, keys[i]));
    }
  }
}

void ScriptedTerminal::key(std::string key_text, bool type_ahead) {
  script_.push_back(Item{std::move(key_text), 0, type_ahead});
}

void ScriptedTerminal::pause(int ms) { script_.push_back(Item{"", ms, false}); }

void ScriptedTerminal::type_bytes(std::string_view bytes) {
  KeyDecoder decoder;
  auto take = [&] {
    // A dropped byte came before the key that showed it was no character.
    if (decoder.take_meta_byte()) script_.push_back(Item{"", 0, false, true});
    while (decoder.has_key()) key(decoder.take_key());
  };
  for (char byte : bytes) {
    decoder.add(static_cast<std::uint8_t>(byte));
    take();
  }
  decoder.timeout();
  take();
}

void ScriptedTerminal::present(const Screen& screen) {
  model_ = screen;
  shown_ = meta_notice_.shown(model_);
  ++presents_;
}

void ScriptedTerminal::tone(double hertz, double ticks) {
  tones_.push_back(Tone{hertz, ticks});
  now_ms_ += static_cast<std::int64_t>(ticks * 1000 / 18.2);
}

double ScriptedTerminal::seconds_since_midnight() {
  return std::fmod(start_seconds_ + static_cast<double>(now_ms_) / 1000.0, 86400.0);
}

std::optional<std::string> ScriptedTerminal::read_key(int timeout_ms) {
  if (timeout_ms == 0) {
    if (!script_.empty() && script_.front().type_ahead) {
      std::string k = script_.front().key;
      script_.pop_front();
      return k;
    }
    return std::nullopt;
  }
  std::int64_t waited = 0;
  for (;;) {
    if (script_.empty()) {
      if (timeout_ms < 0) throw ScriptEnded{};
      now_ms_ += timeout_ms - waited;
      return std::nullopt;
    }
    Item& item = script_.front();
    if (!item.key.empty()) {
      std::string k = item.key;
      script_.pop_front();
      if (meta_notice_.key_delivered()) shown_ = model_;
      return k;
    }
    if (item.meta_byte) {
      script_.pop_front();
      if (meta_notice_.meta_byte_arrived()) shown_ = meta_notice_.shown(model_);
      continue;
    }
    // A pause: the clock runs while the program waits, up to its time limit.
    if (timeout_ms > 0 && waited + item.pause_ms > timeout_ms) {
      int used = static_cast<int>(timeout_ms - waited);
      item.pause_ms -= used;
      now_ms_ += used;
      return std::nullopt;
    }
    waited += item.pause_ms;
    now_ms_ += item.pause_ms;
    script_.pop_front();
  }
}

}  // namespace recordia
