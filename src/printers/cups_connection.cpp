#include "printers/cups_connection.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/printer_wait.h"
#include "printers/cups_library.h"
#include "printers/printer_io.h"

namespace recordia {

namespace {

// How often a wait looks at the keyboard (and at the time-out) while the server is silent.
constexpr double kWaitStepSeconds = 0.25;

// The attributes a queue is described by.
const char* const kQueueAttributes[] = {
    "printer-name",          "printer-is-accepting-jobs",
    "printer-state",         "printer-make-and-model",
    "printer-type",          "media-default",
    "printer-state-message",
};

// libcups would ask for a password on the terminal, over the program's screen: a server that
// wants one is refused the request instead (error 70).
const char* no_password(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// Why a connection to host:port cannot be made, told by trying it (libcups reports a refused
// connection as the unrelated "Host is down"): the system's words for the first address's
// failure, empty when the connection can be made after all. Waits at most timeout_ms.
std::string why_unreachable(const std::string& host, int port, int timeout_ms) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (const int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0)
    return ::gai_strerror(rc);
  int error = 0;
  const int fd = ::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                          found->ai_protocol);
  if (fd < 0) {
    error = errno;
  } else {
    if (::connect(fd, found->ai_addr, found->ai_addrlen) != 0) {
      error = errno;
      if (error == EINPROGRESS) {
        pollfd wait{fd, POLLOUT, 0};
        const int ready = ::poll(&wait, 1, timeout_ms);
        socklen_t length = sizeof error;
        if (ready == 0)
          error = ETIMEDOUT;
        else if (ready < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
          error = errno;
      }
    }
    ::close(fd);
  }
  ::freeaddrinfo(found);
  return error == 0 ? std::string() : std::strerror(error);
}

const char* text_of(ipp_t* attributes, const char* name) {
  ipp_attribute_t* attribute = cups().ippFindAttribute(attributes, name, IPP_TAG_ZERO);
  return attribute != nullptr ? cups().ippGetString(attribute, 0, nullptr) : nullptr;
}

// The printer-uri of a queue (a class is found by the same path).
std::string queue_uri(const std::string& queue) {
  char uri[HTTP_MAX_URI];
  if (cups().httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                              "/printers/%s", queue.c_str()) < HTTP_URI_STATUS_OK)
    return {};
  return uri;
}

// Sends the request over the connection, its wait limited; the response or nullptr.
ipp_t* ask(CupsConnection& connection, ipp_t* request) {
  if (connection.gave_up()) {
    cups().ippDelete(request);
    return nullptr;
  }
  connection.begin_wait();
  ipp_t* response = cups().cupsDoRequest(connection.http(), request, "/");
  if (response != nullptr && connection.gave_up()) {
    cups().ippDelete(response);
    return nullptr;
  }
  if (response != nullptr && cups().ippGetStatusCode(response) > IPP_STATUS_OK_EVENTS_COMPLETE) {
    cups().ippDelete(response);
    return nullptr;
  }
  return response;
}

void fill_failure(const CupsConnection& connection, std::string* reason, int* number) {
  *reason = cups_failure_reason(connection);
  *number = cups_error_number(cups().cupsLastError(), connection.gave_up());
}

}  // namespace

CupsConnection::CupsConnection(int timeout_ms) : timeout_ms_(timeout_ms) {
  if (!load_cups_library(&problem_)) return;
  cups().cupsSetPasswordCB2(no_password, nullptr);
  server_ = cups().cupsServer();
  const bool local_socket = !server_.empty() && server_[0] == '/';
  http_ = cups().httpConnect2(server_.c_str(), cups().ippPort(), nullptr, AF_UNSPEC,
                              cups().cupsEncryption(), 1, timeout_ms, nullptr);
  if (http_ == nullptr) {
    if (local_socket && ::access(server_.c_str(), F_OK) != 0)
      problem_ = std::strerror(errno);
    else if (!local_socket)
      problem_ = why_unreachable(server_, cups().ippPort(), timeout_ms);
    if (problem_.empty()) problem_ = cups_failure_reason(*this);
    if (!local_socket) server_ += ":" + std::to_string(cups().ippPort());
    return;
  }
  cups().httpSetTimeout(http_, kWaitStepSeconds, &CupsConnection::on_timeout, this);
  begin_wait();
}

CupsConnection::~CupsConnection() {
  if (http_ != nullptr) cups().httpClose(http_);
}

void CupsConnection::begin_wait() { wait_began_ = std::chrono::steady_clock::now(); }

int CupsConnection::on_timeout(http_t*, void* self) {
  CupsConnection& connection = *static_cast<CupsConnection*>(self);
  if (printer_wait_stop_requested()) {
    connection.stopped_ = true;
    return 0;  // give up: the user pressed a key
  }
  const auto waited = std::chrono::steady_clock::now() - connection.wait_began_;
  if (waited >= std::chrono::milliseconds(connection.timeout_ms_)) {
    connection.timed_out_ = true;
    return 0;  // give up: the server has not answered for the time-out
  }
  return 1;  // wait on
}

std::string CupsConnection::gave_up_reason() const {
  if (stopped_) return "stopped by a key while waiting for the print server";
  if (timed_out_)
    return "the print server did not answer for " + std::to_string((timeout_ms_ + 999) / 1000) +
           " s";
  return {};
}

CupsQueue cups_queue_of(ipp_t* attributes) {
  CupsQueue queue;
  if (const char* name = text_of(attributes, "printer-name")) queue.name = name;
  if (ipp_attribute_t* accepting =
          cups().ippFindAttribute(attributes, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
    queue.accepting = cups().ippGetBoolean(accepting, 0) != 0;
  if (ipp_attribute_t* state = cups().ippFindAttribute(attributes, "printer-state", IPP_TAG_ENUM)) {
    queue.stopped = cups().ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
    queue.printing = cups().ippGetInteger(state, 0) == IPP_PSTATE_PROCESSING;
  }
  const char* model = text_of(attributes, "printer-make-and-model");
  ipp_attribute_t* type_attribute =
      cups().ippFindAttribute(attributes, "printer-type", IPP_TAG_ENUM);
  const unsigned long type =
      type_attribute ? static_cast<unsigned long>(cups().ippGetInteger(type_attribute, 0)) : 0;
  constexpr unsigned long kKnowsPaper =
      CUPS_PRINTER_SMALL | CUPS_PRINTER_MEDIUM | CUPS_PRINTER_LARGE | CUPS_PRINTER_VARIABLE;
  const bool raw_model = model != nullptr && std::strcmp(model, "Local Raw Printer") == 0;
  const bool class_or_remote = (type & (CUPS_PRINTER_CLASS | CUPS_PRINTER_REMOTE)) != 0;
  queue.raw =
      raw_model || (type_attribute != nullptr && !class_or_remote && (type & kKnowsPaper) == 0);
  const char* media = text_of(attributes, "media-default");
  queue.media = media != nullptr && *media != '\0' && !queue.raw ? media : "-";
  if (const char* message = text_of(attributes, "printer-state-message"))
    queue.state_message = message;
  return queue;
}

std::string cups_default_queue(CupsConnection& connection) {
  // The user's own choice first, as the print commands take it (PRINTER=lp, the old
  // systems' default name, is passed over as they pass it over).
  for (const char* variable : {"LPDEST", "PRINTER"})
    if (const char* value = std::getenv(variable);
        value != nullptr && *value != '\0' && std::strcmp(value, "lp") != 0)
      return value;
  ipp_t* response = ask(connection, cups().ippNewRequest(IPP_OP_CUPS_GET_DEFAULT));
  std::string name;
  if (const char* text = text_of(response, "printer-name")) name = text;
  cups().ippDelete(response);
  return name;
}

std::optional<CupsQueue> cups_find_queue(CupsConnection& connection, const std::string& name,
                                         std::string* reason, int* number) {
  const std::string queue = name.empty() ? cups_default_queue(connection) : name;
  if (queue.empty()) {
    if (connection.gave_up() || cups().cupsLastError() > IPP_STATUS_ERROR_NOT_FOUND) {
      fill_failure(connection, reason, number);
    } else {
      *reason = "the print server " + connection.server() + " has no default queue";
      *number = cups_error_number(IPP_STATUS_ERROR_NOT_FOUND, false);
    }
    return std::nullopt;
  }
  const std::string uri = queue_uri(queue);
  ipp_t* request = cups().ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  cups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                       static_cast<int>(std::size(kQueueAttributes)), nullptr, kQueueAttributes);
  ipp_t* response = ask(connection, request);
  if (response == nullptr) {
    fill_failure(connection, reason, number);
    return std::nullopt;
  }
  CupsQueue found = cups_queue_of(response);
  cups().ippDelete(response);
  if (found.name.empty()) found.name = queue;
  found.is_default = name.empty();
  return found;
}

std::optional<std::vector<std::string>> cups_queue_names(CupsConnection& connection,
                                                         std::string* reason, int* number) {
  ipp_t* request = cups().ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
  cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                      "printer-name");
  ipp_t* response = ask(connection, request);
  std::vector<std::string> names;
  if (response == nullptr) {
    // A server without queues answers that it found none.
    if (!connection.gave_up() && cups().cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) return names;
    fill_failure(connection, reason, number);
    return std::nullopt;
  }
  for (ipp_attribute_t* attribute = cups().ippFindAttribute(response, "printer-name", IPP_TAG_NAME);
       attribute != nullptr;
       attribute = cups().ippFindNextAttribute(response, "printer-name", IPP_TAG_NAME))
    if (const char* text = cups().ippGetString(attribute, 0, nullptr)) names.emplace_back(text);
  cups().ippDelete(response);
  return names;
}

std::string cups_queue_state_message(CupsConnection& connection, const std::string& queue) {
  const std::string uri = queue_uri(queue);
  ipp_t* request = cups().ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                      "printer-state-message");
  ipp_t* response = ask(connection, request);
  std::string message;
  if (const char* text = text_of(response, "printer-state-message")) message = text;
  cups().ippDelete(response);
  return message;
}

std::string cups_queue_state_text(const CupsQueue& queue) {
  std::string text = queue.stopped ? "stopped" : queue.printing ? "printing" : "idle";
  if (!queue.accepting) text += ", not accepting jobs";
  return text;
}

int cups_error_number(ipp_status_t status, bool gave_up) {
  if (gave_up) return kNoAnswer;
  switch (status) {
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
      return kPermissionDenied;
    case IPP_STATUS_ERROR_REQUEST_ENTITY:
      return kOutOfPaper;
    default:
      return kIoFault;
  }
}

std::string cups_failure_reason(const CupsConnection& connection) {
  if (connection.gave_up()) return connection.gave_up_reason();
  const ipp_status_t status = cups().cupsLastError();
  const char* reason = cups().cupsLastErrorString();
  std::string text = reason != nullptr && *reason != '\0' ? reason : cups().ippErrorString(status);
  // libcups leaves a request that got no answer at all with the words of success.
  if (status <= IPP_STATUS_OK_EVENTS_COMPLETE || text == "Success" || text == "successful-ok")
    return "the print server gave no answer";
  return text;
}

std::string cups_media_name(double width, double height) {
  // PWG sizes are in hundredths of a millimetre.
  const auto hundredths = [](double points) {
    return static_cast<int>(std::lround(points * 2540 / 72));
  };
  const pwg_media_t* media = cups().pwgMediaForSize(hundredths(width), hundredths(height));
  return media != nullptr && media->pwg != nullptr ? media->pwg : "na_letter_8.5x11in";
}

}  // namespace recordia
