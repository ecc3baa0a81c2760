// The print log: one line for every printout, in the user's state folder, so that where a
// printout went, and why it failed, can be found afterwards. A line holds, separated by tabs:
//   the time             2026-12-20 17:45:03 +0000
//   the data file        CLIENTS
//   what was printed     30 labels, 3 pages
//   where it went        queue Office, job 17 | file LPT1.PRN | command 'lp -o raw'
//   the outcome          printed[: what the destination said][; held: ...][; note: ...]
//                        nothing to print: paper feeds only
//                        error 57: what the destination said[; note: ...]
// Reasons for the log's line of the printout being made are noted with note_print_job()
// (platform/print_job_notes.h), from any layer.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/print_job_notes.h"
#include "printers/job_description.h"

namespace recordia {

struct PrintLogEntry {
  std::time_t time = 0;
  std::string data_file;  // empty: no data file (the test page of --print-test)
  std::string what;       // printout_summary()
  std::string where;      // empty: nothing was sent
  int error = 0;          // the printer error number, 0 when printed
  std::string detail;     // the destination's own words
  std::string warning;
  std::vector<std::string> notes;
};

// What a printout printed, as the log and the job's name say it: "30 labels", "1 envelope
// insert", "listing", "report", "form feed", "sheet completion", "test page", "printout",
// with ", 3 pages" (", 1 page") after it when pages is above 0. Labels and inserts are
// counted by labels.
std::string printout_summary(PrintoutKind kind, int labels, int pages);

// The name of a printout's job: the data file's name (without its folder) and what it
// printed, "CLIENTS: 30 labels"; without a data file only what it printed.
std::string printout_title(const JobDescription& description, int labels);

// The entry's line, ending in a line break; tabs, line breaks and other control characters
// inside a field become blanks.
std::string print_log_line(const PrintLogEntry& entry);

// The outcome part of the entry's line: "printed", "printed: request id is Office-17",
// "error 57: Destination ... is not accepting jobs", "nothing to print: paper feeds only" (a
// destination that draws pages sent nothing), with the warning and notes after it.
std::string print_log_outcome(const PrintLogEntry& entry);

// The place of a file as a receipt names it: "file " and its path, made absolute from the
// current folder (one log serves every folder the program runs in).
std::string file_place(const std::string& path);

// The log's path: print.log in recordia_state_folder(); empty when there is no such folder.
std::string print_log_path();

// Appends the entry's line to the log at path (made, with its folder, when missing), in one
// write so that lines of two programs never mix. Returns false when it cannot, with why in
// *problem when given (a name that holds no regular file is refused at once, never waited
// on); printing goes on without the log.
bool append_print_log(const std::string& path, const PrintLogEntry& entry,
                      FileSystem& fs = posix_file_system(), std::string* problem = nullptr);

}  // namespace recordia
