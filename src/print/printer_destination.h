// The printer destination named by the setting RECORDIA_PRINTER: a file or device path,
// appended to, or "|command", a pipe to a command. Without the setting, the file LPT1.PRN in
// the current directory.
#pragma once

#include <memory>
#include <string>

#include "shell/console/printer_port.h"

namespace recordia {

constexpr const char* kDefaultPrinterFile = "LPT1.PRN";

// The sink for a setting (empty: the default file). Opening is deferred to the first write,
// so a missing printer is reported when something is printed.
std::unique_ptr<PrinterSink> make_printer_sink(const std::string& setting);

}  // namespace recordia
