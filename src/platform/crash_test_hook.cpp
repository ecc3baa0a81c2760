/*
 * Holds the crash countdown and kills the process when it reaches 0.
 */
#include "platform/crash_test_hook.h"

#include <signal.h>
#include <unistd.h>

namespace recordia {

namespace crash_test_hook_detail {

long writes_until_kill = 0;

void count_down() {
  // Armed with 1, the first call kills; SIGKILL lets no exit handler or buffer flush run.
  if (--writes_until_kill == 0) ::kill(::getpid(), SIGKILL);
}

}  // namespace crash_test_hook_detail

void arm_kill_before_file_write(long n) { crash_test_hook_detail::writes_until_kill = n; }

}  // namespace recordia
