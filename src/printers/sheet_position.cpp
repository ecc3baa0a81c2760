#include "printers/sheet_position.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/atomic_file.h"
#include "platform/file_services.h"
#include "platform/file_system.h"
#include "platform/jumps.h"
#include "platform/state_folder.h"

namespace recordia {

namespace {

constexpr const char* kFileName = "sheet-positions";
constexpr const char* kLockName = "sheet-positions.lock";
constexpr std::size_t kLargestFile = 1 << 16;

std::string upper(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return out;
}

}  // namespace

SheetPositions::SheetPositions(std::string folder, FileSystem& fs)
    : folder_(std::move(folder)), fs_(&fs) {}

std::string SheetPositions::file() const {
  return folder_.empty() ? std::string() : folder_ + "/" + kFileName;
}

SheetPositions::Hold::Hold(SheetPositions& positions) : positions_(positions) {
  if (positions_.holds_++ > 0 || positions_.folder_.empty()) return;
  if (!make_folder_path(positions_.folder_)) {
    problem_ = "cannot make the folder " + positions_.folder_ + ": " + std::strerror(errno);
    return;
  }
  const std::string lock = positions_.folder_ + "/" + kLockName;
  const int fd = open_state_file(*positions_.fs_, lock, kOpenReadWrite | kOpenCreate, &problem_);
  if (fd < 0) return;
  if (const int rc = positions_.fs_->lock_waiting(fd); rc != 0) {
    problem_ = "cannot lock " + lock + ": " + std::strerror(-rc);
    positions_.fs_->close(fd);
    return;
  }
  positions_.lock_fd_ = fd;
}

SheetPositions::Hold::~Hold() {
  if (--positions_.holds_ > 0 || positions_.lock_fd_ < 0) return;
  positions_.fs_->close(positions_.lock_fd_);  // the lock goes with it
  positions_.lock_fd_ = -1;
}

std::map<std::string, int> SheetPositions::read_file(std::string* problem) const {
  std::map<std::string, int> positions;
  if (folder_.empty()) return positions;
  std::string why;
  const int fd = open_state_file(*fs_, file(), kOpenRead, &why);
  if (fd < 0) {
    if (problem && fd != -ENOENT) *problem = why;
    return positions;
  }
  std::optional<std::string> text = std::string();
  char buffer[4096];
  for (;;) {
    const long long n = fs_->read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (problem) *problem = file() + ": " + std::strerror(static_cast<int>(-n));
      text.reset();
      break;
    }
    if (n == 0 || text->size() > kLargestFile) break;
    text->append(buffer, static_cast<std::size_t>(n));
  }
  fs_->close(fd);
  if (!text) return positions;
  // Lines that are not a name and a number are passed over: the file is rewritten whole at
  // the next change.
  std::istringstream lines(*text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos || blank == 0) continue;
    int cell = 0;
    const char* first = line.data() + blank + 1;
    const char* last = line.data() + line.size();
    const auto [end, error] = std::from_chars(first, last, cell);
    if (error != std::errc{} || end != last) continue;
    positions[upper(line.substr(0, blank))] = cell;
  }
  return positions;
}

std::string SheetPositions::read_problem() const {
  std::string problem;
  read_file(&problem);
  return problem;
}

int SheetPositions::next_cell(const LabelSheet& sheet) const {
  const std::string name = upper(sheet.name);
  int cell = 1;
  if (const auto kept = unsaved_.find(name); kept != unsaved_.end()) {
    cell = kept->second;
  } else {
    const std::map<std::string, int> positions = read_file();
    if (const auto at = positions.find(name); at != positions.end()) cell = at->second;
  }
  return cell >= 1 && cell <= sheet.cells() ? cell : 1;
}

std::string SheetPositions::set_next_cell(const LabelSheet& sheet, int cell) {
  const std::string name = upper(sheet.name);
  unsaved_[name] = cell;
  if (folder_.empty()) return "";
  const Hold hold(*this);
  if (!hold.problem().empty()) return hold.problem();
  std::string problem;
  std::map<std::string, int> positions = read_file(&problem);
  // A file that is there but cannot be read is not replaced: the positions of other sheets
  // in it would be lost.
  if (!problem.empty()) return problem;
  positions[name] = cell;
  std::string text;
  for (const auto& [sheet_name, position] : positions)
    text += sheet_name + " " + std::to_string(position) + "\n";
  try {
    AtomicFile out(*fs_, file());
    out.write(text);
    out.commit();
  } catch (const BasicError& error) {
    return "cannot write " + file() + " (error " + std::to_string(error.number) + ")";
  }
  unsaved_.erase(name);
  return "";
}

SheetPositions sheet_positions_of_user() { return SheetPositions(recordia_state_folder()); }

int sheet_position_mode(const std::vector<std::string>& words) {
  const LabelSheet* sheet = find_label_sheet(words.at(0));
  if (!sheet) {
    std::string problem;
    parse_sheet_choice(words[0], problem);  // the message that names the sheets there are
    std::fprintf(stderr, "recordia: %s\n", problem.c_str());
    return 1;
  }
  SheetPositions positions = sheet_positions_of_user();
  if (const std::string problem = positions.read_problem(); !problem.empty()) {
    std::fprintf(stderr, "recordia: %s\n", problem.c_str());
    return 1;
  }
  if (words.size() > 1) {
    std::string problem;
    const std::optional<SheetChoice> choice =
        parse_sheet_choice(std::string(sheet->name) + "@" + words[1], problem);
    if (!choice) {
      std::fprintf(stderr, "recordia: %s\n", problem.c_str());
      return 1;
    }
    const std::string error = positions.set_next_cell(*sheet, choice->start_cell);
    if (!error.empty()) {
      std::fprintf(stderr, "recordia: %s\n", error.c_str());
      return 1;
    }
  }
  std::printf("Label sheet %s: the next label goes to cell %d of %d\n",
              std::string(sheet->name).c_str(), positions.next_cell(*sheet), sheet->cells());
  return 0;
}

}  // namespace recordia
