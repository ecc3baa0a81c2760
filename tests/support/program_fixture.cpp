#include "support/program_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/program.h"
#include "data/record_file.h"
#include "platform/jumps.h"

namespace fs = std::filesystem;

namespace recordia::testing {

ProgramTest::ProgramTest() {
  old_dir = fs::current_path().string();
  // mkdtemp writes the chosen name over the X's, so this must be a writable array.
  char tmpl[] = "/tmp/recordia-test-XXXXXX";
  dir = ::mkdtemp(tmpl);
  fs::copy_file(fs::path(RECORDIA_SOURCE_DATA_DIR) / "RCPR.DAT", fs::path(dir) / "RCPR.DAT");
  fs::current_path(dir);
  app.data_dir = RECORDIA_SOURCE_DATA_DIR;
}

ProgramTest::~ProgramTest() {
  // Files are closed and the old folder restored before the removal, so the process is not left in
  // a deleted folder. The error code keeps a failed removal from throwing out of the destructor.
  app.close_all_files();
  fs::current_path(old_dir);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

bool ProgramTest::run(const std::string& tail) {
  app.command_line_tail = tail;
  try {
    run_program(app);
    return true;
  } catch (const ScriptEnded&) {
    return false;
  }
}

bool ProgramTest::resume() {
  try {
    run_program(app, false);
    return true;
  } catch (const ScriptEnded&) {
    return false;
  }
}

bool ProgramTest::screen_has(const std::string& text) const {
  // Rows are searched one by one, so text that runs over a row's end is not found.
  for (int r = 1; r <= kScreenRows; ++r)
    if (row(r).find(text) != std::string::npos) return true;
  return false;
}

std::string ProgramTest::row(int r) const { return text_at(r, 1, 80); }

std::string ProgramTest::text_at(int r, int c, int length) const {
  std::string out;
  // Columns count from 1 and the text stops at the screen's edge: with 80 columns, c = 78 and
  // length 5 give 3 characters.
  for (int i = 0; i < length && c + i <= kScreenColumns; ++i)
    out += static_cast<char>(console.screen().cell(r, c + i).ch);
  return out;
}

const Cell& ProgramTest::cell(int r, int c) const { return console.screen().cell(r, c); }

std::string ProgramTest::read(const std::string& name) const {
  std::ifstream in(fs::path(dir) / name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void ProgramTest::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(fs::path(dir) / name, std::ios::binary);
  out << bytes;
}

bool ProgramTest::exists(const std::string& name) const { return fs::exists(fs::path(dir) / name); }

std::string ProgramTest::record(const std::array<std::string, 6>& fields) {
  std::string bytes;
  for (const std::string& f : fields) bytes += field_text(f);
  return bytes;
}

void ProgramTest::make_data_file(const std::string& name,
                                 const std::vector<std::array<std::string, 6>>& records) {
  std::string bytes;
  for (const auto& r : records) bytes += record(r);
  write(name, bytes);
  // The count file holds one more than the number of records: two records give 3.
  write(name + ".CNT", std::to_string(records.size() + 1) + "\r\n");
}

// The zero byte is built by count because a "\0" literal would convert to an empty string.
std::string key(char scan_code) { return std::string(1, '\0') + scan_code; }

}  // namespace recordia::testing
