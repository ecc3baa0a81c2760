#include "app/modes/printer_file_guard.h"

#include "data/data_file_name.h"

namespace recordia {

PrinterFileGuard data_file_guard() { return {is_file_of_a_data_file, is_one_of_the_files_of}; }

}  // namespace recordia
