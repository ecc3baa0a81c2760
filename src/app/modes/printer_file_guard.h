// The guard that keeps printer bytes out of the files of data files, as the data files' own
// names rule it (data/data_file_name.h): what the program's printer destination follows.
#pragma once

#include "printers/printer_destination.h"

namespace recordia {

// Refuses a path that is_file_of_a_data_file() names a file of a data file, and an open file
// that is_one_of_the_files_of() the printout's data file.
PrinterFileGuard data_file_guard();

}  // namespace recordia
