// Running the poppler tools on rendered PDFs in tests: a scratch folder, a file written, a
// command's output read back.
#pragma once

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/command_output.h"
#include "support/file_text.h"

namespace recordia::testing {

struct ScratchDir {
  ScratchDir() {
    char tmpl[] = "/tmp/recordia-pdf-XXXXXX";
    path = ::mkdtemp(tmpl);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string file(const std::string& name) const { return path + "/" + name; }
  std::string path;
};

inline void write_file(const std::string& path, const std::string& bytes) {
  write_file_text(path, bytes);
}

inline std::string read_file(const std::string& path) { return read_file_text(path); }

// The standard output of a shell command.
inline std::string output_of(const std::string& command) { return command_output(command); }

// A word of a PDF page as pdftotext -bbox gives it, in points from the top-left corner.
struct PdfWord {
  int page;
  double x_min, y_min, x_max, y_max;
  std::string text;
};

inline std::vector<PdfWord> words_of(const std::string& pdf_path) {
  const std::string html = output_of("pdftotext -bbox " + pdf_path + " -");
  std::vector<PdfWord> words;
  static const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  int page = 0;
  std::size_t at = 0;
  for (;;) {
    const std::size_t next_page = html.find("<page ", at);
    const std::size_t next_word = html.find("<word ", at);
    if (next_word == std::string::npos) break;
    if (next_page != std::string::npos && next_page < next_word) {
      ++page;
      at = next_page + 1;
      continue;
    }
    const std::size_t end = html.find("</word>", next_word);
    std::smatch m;
    const std::string piece = html.substr(next_word, end + 7 - next_word);
    if (std::regex_match(piece, m, word))
      words.push_back(
          {page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
    at = end;
  }
  return words;
}

}  // namespace recordia::testing
