// What a printout is, as delivery describes its job: the data file it is of and its kind,
// which name the job of a print queue and its line in the print log. Layouts give it when a
// printout begins (Printout in platform/printer_port.h), and the port hands it to its sink
// unread.
#pragma once

#include <string>

namespace recordia {

// What a printout is, as its job's name and its line in the print log tell it.
enum class PrintoutKind {
  Printout,         // nothing more is known
  Labels,           // labels of any layout: counted by their marks
  EnvelopeInserts,  // envelope inserts: counted by their marks
  Report,           // the one-record report
  Listing,          // a listing of records
  FormFeed,         // paper fed from the form feed menu
  SheetCompletion,  // a partly printed sheet or page fed to its end
  TestPage,         // the printer test page
};

// A printout's data file (its name as the program opened it) and what it prints.
struct JobDescription {
  std::string data_file;
  PrintoutKind kind = PrintoutKind::Printout;
};

}  // namespace recordia
