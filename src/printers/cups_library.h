// libcups, loaded when the print system is first used (a cups: destination, --printers) rather
// than when the program starts: with the thirty libraries it brings (TLS, Kerberos, D-Bus, ...)
// it would cost every start of the program more than half of its start-up time. Each function
// the program calls is a pointer of the function's own type, found by dlsym.
#pragma once

#include <cups/cups.h>

#include <string>

namespace recordia {

// clang-format off
#define RECORDIA_CUPS_FUNCTIONS(X) \
  X(cupsAddOption) X(cupsCancelJob2) X(cupsCreateJob) X(cupsDoRequest) X(cupsEncryption) \
  X(cupsFinishDocument) X(cupsFreeOptions) X(ippAddStrings) X(ippFindNextAttribute) \
  X(ippGetBoolean) X(ippGetInteger) X(ippGetStatusCode) \
  X(cupsLastError) X(cupsLastErrorString) X(cupsServer) X(cupsSetPasswordCB2) \
  X(cupsStartDocument) X(cupsWriteRequestData) X(httpAssembleURIf) X(httpClose) \
  X(httpConnect2) X(httpSetTimeout) X(ippAddString) X(ippDelete) X(ippErrorString) \
  X(ippFindAttribute) X(ippGetString) X(ippNewRequest) X(ippPort) X(pwgMediaForSize)
// clang-format on

struct CupsLibrary {
// The argument is a function's name, which parentheses would make an expression.
#define RECORDIA_CUPS_POINTER(name) \
  decltype(&::name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
  RECORDIA_CUPS_FUNCTIONS(RECORDIA_CUPS_POINTER)
#undef RECORDIA_CUPS_POINTER
};

// The library, loaded on the first call; nullptr when it cannot be loaded, with why in
// *problem ("libcups2 is not installed: ...").
const CupsLibrary* load_cups_library(std::string* problem = nullptr);

// The loaded library. Only for code that runs once load_cups_library() has succeeded (a
// connection to the print server was made).
const CupsLibrary& cups();

}  // namespace recordia
