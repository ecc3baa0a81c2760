#include "printers/cups_library.h"
#include "printers/cups_connection.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "printers/printer_io.h"

namespace recordia {

namespace {

const char* option(const cups_dest_t& dest, const char* name) {
  return cups().cupsGetOption(name, dest.num_options, dest.options);
}

// libcups would ask for a password on the terminal, over the program's screen: a server that
// wants one is refused the request instead (error 70).
const char* no_password(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

}  // namespace

CupsConnection::CupsConnection(int timeout_ms) {
  if (!load_cups_library(&problem_)) return;
  cups().cupsSetPasswordCB2(no_password, nullptr);
  server_ = cups().cupsServer();
  const bool local_socket = !server_.empty() && server_[0] == '/';
  http_ = cups().httpConnect2(server_.c_str(), cups().ippPort(), nullptr, AF_UNSPEC, cups().cupsEncryption(), 1,
                       timeout_ms, nullptr);
  if (http_ == nullptr) {
    // libcups keeps no errno; for a local socket that is not there, say so plainly.
    if (local_socket && ::access(server_.c_str(), F_OK) != 0)
      problem_ = std::strerror(errno);
    else
      problem_ = cups_last_reason();
    if (!local_socket) server_ += ":" + std::to_string(cups().ippPort());
    return;
  }
  cups().httpSetTimeout(http_, timeout_ms / 1000.0, &CupsConnection::on_timeout, this);
}

CupsConnection::~CupsConnection() {
  if (http_ != nullptr) cups().httpClose(http_);
}

int CupsConnection::on_timeout(http_t*, void* self) {
  static_cast<CupsConnection*>(self)->timed_out_ = true;
  return 0;  // give up: the server has not answered for the time-out
}

CupsQueue cups_queue_of(const cups_dest_t& dest) {
  CupsQueue queue;
  queue.name = dest.name;
  queue.is_default = dest.is_default != 0;
  if (const char* accepting = option(dest, "printer-is-accepting-jobs"))
    queue.accepting = std::strcmp(accepting, "false") != 0;
  if (const char* state = option(dest, "printer-state")) {
    queue.stopped = std::strcmp(state, "5") == 0;
    queue.printing = std::strcmp(state, "4") == 0;
  }
  const char* model = option(dest, "printer-make-and-model");
  const char* type_text = option(dest, "printer-type");
  const unsigned long type = type_text ? std::strtoul(type_text, nullptr, 10) : 0;
  constexpr unsigned long kKnowsPaper =
      CUPS_PRINTER_SMALL | CUPS_PRINTER_MEDIUM | CUPS_PRINTER_LARGE | CUPS_PRINTER_VARIABLE;
  const bool raw_model = model != nullptr && std::strcmp(model, "Local Raw Printer") == 0;
  const bool class_or_remote = (type & (CUPS_PRINTER_CLASS | CUPS_PRINTER_REMOTE)) != 0;
  queue.raw = raw_model || (type_text != nullptr && !class_or_remote && (type & kKnowsPaper) == 0);
  return queue;
}

std::string cups_queue_state_message(http_t* http, const std::string& queue) {
  char uri[HTTP_MAX_URI];
  if (cups().httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                       "/printers/%s", queue.c_str()) < HTTP_URI_STATUS_OK)
    return {};
  ipp_t* request = cups().ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
               "printer-state-message");
  ipp_t* response = cups().cupsDoRequest(http, request, "/");
  std::string message;
  if (ipp_attribute_t* attribute =
          cups().ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
    if (const char* text = cups().ippGetString(attribute, 0, nullptr)) message = text;
  cups().ippDelete(response);
  return message;
}

std::string cups_queue_state_text(const CupsQueue& queue) {
  std::string text = queue.stopped ? "stopped" : queue.printing ? "printing" : "idle";
  if (!queue.accepting) text += ", not accepting jobs";
  return text;
}

int cups_error_number(ipp_status_t status, bool timed_out) {
  if (timed_out) return kNoAnswer;
  switch (status) {
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED: return kPermissionDenied;
    case IPP_STATUS_ERROR_REQUEST_ENTITY: return kOutOfPaper;
    default: return kIoFault;
  }
}

std::string cups_last_reason() {
  const char* reason = cups().cupsLastErrorString();
  return reason != nullptr && *reason != '\0' ? reason : cups().ippErrorString(cups().cupsLastError());
}

std::string cups_media_name(double width, double height) {
  // PWG sizes are in hundredths of a millimetre.
  const auto hundredths = [](double points) { return static_cast<int>(points * 2540 / 72 + 0.5); };
  const pwg_media_t* media = cups().pwgMediaForSize(hundredths(width), hundredths(height));
  return media != nullptr && media->pwg != nullptr ? media->pwg : "na_letter_8.5x11in";
}

}  // namespace recordia
