// The processor time this process has used so far, the wall clock, and a repeated measure
// printed as min / median / max, for the benchmarks.
#pragma once

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace recordia {

// User and system time of this process in seconds.
inline double cpu_seconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Seconds on the monotonic clock.
inline double wall_seconds() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Prints one line: the name, then processor and wall seconds, min / median / max.
inline void report(const char* name, std::vector<double> cpu, std::vector<double> wall) {
  std::sort(cpu.begin(), cpu.end());
  std::sort(wall.begin(), wall.end());
  std::printf("%-40s cpu s min %.3f median %.3f max %.3f | wall s min %.3f median %.3f max %.3f\n",
              name, cpu.front(), cpu[cpu.size() / 2], cpu.back(), wall.front(),
              wall[wall.size() / 2], wall.back());
}

// Runs work runs times and reports its processor and wall times.
inline void measure(const char* name, int runs, const std::function<void()>& work) {
  std::vector<double> cpu, wall;
  for (int i = 0; i < runs; ++i) {
    const double c = cpu_seconds(), w = wall_seconds();
    work();
    cpu.push_back(cpu_seconds() - c);
    wall.push_back(wall_seconds() - w);
  }
  report(name, cpu, wall);
}

}  // namespace recordia
