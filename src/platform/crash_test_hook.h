// A hook for crash tests only. Every place that changes a file on disk (writing a record,
// creating, writing or renaming a settings file, the safety copy) calls before_file_write()
// first. Normally that is one test of a number that is 0. A crash test arms the hook with n,
// and the process then kills itself with SIGKILL just before its nth file write from then on,
// so the test can check what a crash at that moment leaves on disk.
#pragma once

namespace recordia {

namespace crash_test_hook_detail {
extern long writes_until_kill;  // 0: the hook is not armed
void count_down();
}  // namespace crash_test_hook_detail

// Arms the hook: the nth file write from now on is preceded by SIGKILL. 0 disarms it.
void arm_kill_before_file_write(long n);

// Called just before every file write. Returns at once unless a crash test armed the hook.
inline void before_file_write() {
  if (crash_test_hook_detail::writes_until_kill != 0) [[unlikely]]
    crash_test_hook_detail::count_down();
}

}  // namespace recordia
