/*
 * Answers key, clock and date requests without a screen or keyboard, taking each time from the
 * host's clock at the moment of the call.
 */
#include "platform/headless_terminal.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/jumps.h"

namespace recordia {

std::optional<std::string> HeadlessTerminal::read_key(int timeout_ms) {
  if (timeout_ms < 0) throw QuitProgram{};
  return std::nullopt;
}

// The steady clock has no fixed starting date, so only the difference between two results means
// anything.
std::int64_t HeadlessTerminal::monotonic_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

namespace {
std::tm local_now() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&now, &tm);
  return tm;
}
}  // namespace

std::string HeadlessTerminal::today() {
  std::tm tm = local_now();
  char text[40];
  // tm_mon counts from 0 and tm_year from 1900, so 2, 5 and 124 give "03-05-2024".
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
  return text;
}

double HeadlessTerminal::seconds_since_midnight() {
  std::tm tm = local_now();
  return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec;
}

}  // namespace recordia
