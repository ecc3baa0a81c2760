// What a shell command writes to its standard output, for tests that run the real program or
// its tools; its exit status too when asked for (-1 when it did not exit normally).
#pragma once

#include <stdio.h>
#include <sys/wait.h>

#include <string>

namespace recordia::testing {

inline std::string command_output(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[4096];
  std::size_t n;
  while (pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int raw = pipe ? ::pclose(pipe) : -1;
  if (status) *status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

}  // namespace recordia::testing
