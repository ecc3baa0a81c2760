// The duplicate report printed as a listing, for those who review it on paper: 66-line pages
// of 56 printed lines and a 10-line advance, as the block listing has; a header at the top of
// the first page; each group a line of its own, each record two lines (its number and fields,
// then the record it is like and why), never split over a page; the last page fed to its end.
#pragma once

#include <string>

#include "exchange/duplicate_report.h"
#include "platform/printer_port.h"

namespace recordia {

// Prints the groups of result into port (inside the caller's Printout); name: the data file;
// today: its date as the listings print it. Raises BasicError (printer errors).
void print_duplicate_listing(PrinterPort& port, const DuplicateResult& result,
                             const RecordOf& record_of, const std::string& name,
                             const std::string& today);

}  // namespace recordia
