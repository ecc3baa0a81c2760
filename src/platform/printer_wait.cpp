#include "platform/printer_wait.h"

namespace recordia {

namespace {
std::function<bool()>& stop_test() {
  static std::function<bool()> test;
  return test;
}
}  // namespace

void set_printer_wait_stop(std::function<bool()> key_pressed) {
  stop_test() = std::move(key_pressed);
}

bool printer_wait_stop_requested() {
  const std::function<bool()>& test = stop_test();
  return test && test();
}

}  // namespace recordia
