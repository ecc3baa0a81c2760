// --pdf: a captured printer stream read where it is, in pieces and more than once, whether it
// is a file or a named pipe, and its PDF written whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <thread>

#include "app/modes/pdf_modes.h"
#include "pdf/pdf_tools.h"

namespace recordia::testing {
namespace {

// A stream longer than a piece the renderer reads: 3,000 pages, the first and last of them
// with a sequence cut across pieces as likely as not.
std::string long_stream() {
  std::string bytes;
  for (int page = 1; page <= 3000; ++page)
    bytes +=
        "\x1b"
        "E"
        "PAGE " +
        std::to_string(page) +
        "\x1b"
        "F\r\n\x0c";
  return bytes;
}

TEST(PdfMode, AStreamFromAFileOrANamedPipeBecomesThePdfOfAllItsPages) {
  const std::string bytes = long_stream();
  for (const bool pipe : {false, true}) {
    ScratchDir dir;
    const std::string in = dir.file("LPT1.PRN"), out = dir.file("out.pdf");
    std::thread writer;
    if (pipe) {
      ASSERT_EQ(::mkfifo(in.c_str(), 0600), 0);
      writer = std::thread([&] { write_file(in, bytes); });
    } else {
      write_file(in, bytes);
    }
    EXPECT_EQ(pdf_mode(in, out), 0) << (pipe ? "pipe" : "file");
    if (writer.joinable()) writer.join();
    EXPECT_NE(output_of("pdfinfo " + out).find("Pages:           3000\n"), std::string::npos);
    const std::string last = output_of("pdftotext -f 3000 -l 3000 " + out + " -");
    EXPECT_EQ(last.substr(0, 9), "PAGE 3000") << (pipe ? "pipe" : "file");
  }
}

// A named pipe or a device as the output is written through, never replaced by a file.
TEST(PdfMode, APdfOntoANamedPipeIsWrittenThrough) {
  ScratchDir dir;
  const std::string in = dir.file("LPT1.PRN"), out = dir.file("out.pdf");
  write_file(in, "THROUGH A PIPE\r\n");
  ASSERT_EQ(::mkfifo(out.c_str(), 0600), 0);
  std::string got;
  std::thread reader([&] { got = read_file(out); });
  EXPECT_EQ(pdf_mode(in, out), 0);
  reader.join();
  EXPECT_EQ(got.substr(0, 5), "%PDF-");
  struct stat st {};
  ASSERT_EQ(::lstat(out.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A device that is no terminal may never end: it is refused at once, and nothing is written.
TEST(PdfMode, ADeviceIsRefusedAtOnce) {
  ScratchDir dir;
  const std::string zero = dir.file("zero");
  if (::mknod(zero.c_str(), S_IFCHR | 0600, ::makedev(1, 5)) != 0) GTEST_SKIP() << "no mknod here";
  EXPECT_EQ(pdf_mode(zero, dir.file("out.pdf")), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.file("out.pdf")));
}

}  // namespace
}  // namespace recordia::testing
