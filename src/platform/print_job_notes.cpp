/*
 * Keeps one list of notes for the whole process; taking the notes empties it, which also makes
 * room for new ones.
 */
#include "platform/print_job_notes.h"

#include <utility>

namespace recordia {

namespace {

constexpr std::size_t kMostNotes = 50;

std::vector<std::string>& notes() {
  static std::vector<std::string> list;
  return list;
}

}  // namespace

void note_print_job(std::string reason) {
  if (notes().size() >= kMostNotes) return;
  for (char& c : reason)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  notes().push_back(std::move(reason));
}

std::vector<std::string> take_print_job_notes() {
  std::vector<std::string> taken;
  // Swapping hands the strings over without copying them.
  taken.swap(notes());
  return taken;
}

}  // namespace recordia
