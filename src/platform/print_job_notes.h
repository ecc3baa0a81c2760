// Reasons noted while a printout is made, for its line in the print log: any layer may note
// why a printout came out as it did (a label moved to a plain page, a sheet setting ignored),
// and the print log takes the notes with the printout's line.
#pragma once

#include <string>
#include <vector>

namespace recordia {

// Notes a reason for the printout being made (the program has one thread and one printout at
// a time). A note with line breaks is kept on one line; past 50 notes for one printout the
// rest are dropped.
void note_print_job(std::string reason);

// The notes since the last call, in the order noted; the list is emptied.
std::vector<std::string> take_print_job_notes();

// Keeps a notice for the user about a printout that was made (it is held, a sheet setting
// could not be used, its text came out small, the print log could not be written): things
// the print log alone would hide. The program shows them once the printout is over; they are
// not noted for the log by this call. Line breaks become blanks; past 20 the rest are dropped.
void show_printout_notice(std::string notice);

// The notices since the last call, in order; the list is emptied.
std::vector<std::string> take_printout_notices();

}  // namespace recordia
