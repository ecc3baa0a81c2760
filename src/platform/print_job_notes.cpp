#include "platform/print_job_notes.h"

#include <utility>

namespace recordia {

namespace {

constexpr std::size_t kMostNotes = 50;
constexpr std::size_t kMostNotices = 20;

std::vector<std::string>& notes() {
  static std::vector<std::string> list;
  return list;
}

std::vector<std::string>& notices() {
  static std::vector<std::string> list;
  return list;
}

void keep(std::vector<std::string>& list, std::size_t most, std::string text) {
  if (list.size() >= most) return;
  for (char& c : text)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  list.push_back(std::move(text));
}

}  // namespace

void note_print_job(std::string reason) { keep(notes(), kMostNotes, std::move(reason)); }

void show_printout_notice(std::string notice) { keep(notices(), kMostNotices, std::move(notice)); }

std::vector<std::string> take_printout_notices() {
  std::vector<std::string> taken;
  taken.swap(notices());
  return taken;
}

std::vector<std::string> take_print_job_notes() {
  std::vector<std::string> taken;
  // Swapping hands the strings over without copying them.
  taken.swap(notes());
  return taken;
}

}  // namespace recordia
