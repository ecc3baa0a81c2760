// The progress line of long imports and exports: on a terminal after the first second, at
// most twice a second, blanked at the end; nothing at all elsewhere.
#include "app/modes/progress_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace recordia {
namespace {

using namespace std::chrono_literals;

// What a progress line wrote.
std::string written(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  for (int ch; (ch = std::fgetc(file)) != EOF;) text += static_cast<char>(ch);
  return text;
}

TEST(ProgressLine, OnATerminalTheRecordsAndTheRateThenABlankLine) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const auto start = ProgressLine::Clock::now();
  {
    ProgressLine progress("imported", file, true, start);
    progress.update(4096, start + 500ms);  // before the first second: nothing
    progress.update(8192, start + 2s);
    progress.update(12288, start + 2200ms);  // within half a second of the last: nothing
    progress.update(16384, start + 4s);
  }
  EXPECT_EQ(written(file),
            "\rimported 8192 records, 4096 a second   "
            "\rimported 16384 records, 4096 a second   "
            "\r" +
                std::string(60, ' ') + "\r");
  std::fclose(file);
}

TEST(ProgressLine, ElsewhereNothing) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const auto start = ProgressLine::Clock::now();
  {
    ProgressLine progress("exported", file, false, start);
    progress.update(100000, start + 5s);
    progress.finish();
  }
  EXPECT_EQ(written(file), "");
  std::fclose(file);
}

}  // namespace
}  // namespace recordia
