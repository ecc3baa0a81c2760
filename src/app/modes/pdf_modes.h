// The command-line modes of the PDF renderer. Each returns the program's exit status and
// writes its messages to standard error.
#pragma once

#include <string>

namespace recordia {

// recordia --pdf STREAM OUT.pdf: renders a captured printer stream (for example LPT1.PRN)
// into one PDF on the paper of the environment (RECORDIA_PAPER, ...). 0 on success; 1 with a
// message when STREAM cannot be read, OUT.pdf cannot be written or the paper setting is not
// understood.
int pdf_mode(const std::string& stream_path, const std::string& out_path);

// recordia --sheets: lists the label sheets on standard output. 0.
int sheets_mode();

// recordia --sheet-test NAME OUT.pdf: the test page of a sheet (every cell's outline and
// number). 0 on success; 1 with a message for an unknown NAME (naming the sheets there are)
// or when OUT.pdf cannot be written.
int sheet_test_mode(const std::string& name, const std::string& out_path);

}  // namespace recordia
